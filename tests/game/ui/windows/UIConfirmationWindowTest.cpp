/*
 * Checks that a yes/no window runs the action of the chosen answer and then closes, and that a
 * close drops both actions. Each Open stores a new pair in place of the last. The actions made
 * here append their names to one shared list, so the tests can compare which ran and in what
 * order.
 */
#include "game/ui/windows/UIConfirmationWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/GameObject.h"
#include "game/ui/tweens/UITweenAnimation.h"
#include "tests/game/ui/tweens/TweenTestWorld.h"

namespace {

// A closed yes/no window that scales in and out over 0.1 s.
class UIConfirmationWindowTest : public tween_test::TweenTestWorld {
protected:
    void SetUp() override {
        TweenTestWorld::SetUp();
        auto* go = engine::GameObject::Create("Quit");
        go->SetActive(false);
        window = go->AddComponent<UIConfirmationWindow>();
        auto* in = go->AddComponent<UITweenAnimation>();
        in->scaleAnimation = Curve(0.1f, 0.0f, 1.0f);
        auto* out = go->AddComponent<UITweenAnimation>();
        out->scaleAnimation = Curve(0.1f, 1.0f, 0.0f);
        window->openTween = in;
        window->closeTween = out;
    }
    UIConfirmationWindow::Action Note(std::string name) {
        // The name is captured by copy, because the action runs after Note has returned.
        return [this, name] { answers.push_back(name); };
    }

    UIConfirmationWindow* window = nullptr;
    std::vector<std::string> answers;
};

TEST_F(UIConfirmationWindowTest, AnAnswerRunsItsActionThenClosesTheWindow) {
    window->Open(Note("yes"), Note("no"));
    Frames(10);
    window->Confirm();
    EXPECT_EQ(answers, (std::vector<std::string>{"yes"}));
    // The close tween takes about 6 frames, so 10 see it through.
    Frames(10);
    EXPECT_FALSE(window->IsOpened());

    window->Open(Note("yes again"), Note("no again"));
    // Given while the open tween has not yet advanced a frame: an answer counts from the moment
    // the window opens.
    window->Cancel();
    EXPECT_EQ(answers, (std::vector<std::string>{"yes", "no again"}));
}

TEST_F(UIConfirmationWindowTest, AnyCloseForgetsBothActions) {
    window->Open(Note("yes"), Note("no"));
    window->Close();
    // No frame has passed since Close, so the actions are gone when the close starts and not when
    // its tween ends.
    window->Confirm();
    window->Cancel();
    EXPECT_TRUE(answers.empty());
}

TEST_F(UIConfirmationWindowTest, WithoutAConfirmActionConfirmOnlyCloses) {
    window->Open(nullptr, Note("no"));
    Frames(10);
    window->Confirm();
    Frames(10);
    EXPECT_FALSE(window->IsOpened());
    EXPECT_TRUE(answers.empty());
}

TEST_F(UIConfirmationWindowTest, ANewOpenReplacesTheEarlierActions) {
    window->Open(Note("first"), nullptr);
    window->Open(Note("second"), nullptr);
    window->Confirm();
    EXPECT_EQ(answers, (std::vector<std::string>{"second"}));
}

}  // namespace
