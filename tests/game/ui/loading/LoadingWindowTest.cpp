/*
 * Drives a loading window frame by frame through its two styles and checks the order of cover,
 * content, step and closing. The Default style fades a cover in, reveals the content as the cover
 * fades out, runs the step, then waits and covers the screen again before it closes; the Black
 * style runs the step behind the cover and shows no content. The tests hold the promises that the
 * steps return, so they decide when a step reports progress, resolves or fails. The frame counts
 * follow from the 0.2 s fades and a half-second wait, so a change to either shifts the checks.
 */
#include "game/ui/loading/LoadingWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "game/audio/SoundIds.h"
#include "game/ui/tweens/SliderTween.h"
#include "game/ui/tweens/UITweenAnimation.h"
#include "tests/game/ui/tweens/TweenTestWorld.h"

namespace {

using Style = LoadingWindow::LoadingWindowStyle;
// At 60 frames a second 0.2 s is 12 frames, so after 14 a fade has ended and whatever follows it
// has begun.
constexpr int FADE_FRAMES = 14;  // a 0.2 s fade at 60 frames a second, and a frame to spare

// A closed loading window whose cover fades in and out over 0.2 s, with its content (a progress
// bar) hidden, and loading steps that the test settles.
class LoadingWindowTest : public tween_test::TweenTestWorld {
protected:
    void SetUp() override {
        TweenTestWorld::SetUp();
        // The sound record outlives a single test, so it is cleared to keep an earlier loading
        // sound from satisfying the check in this one.
        engine::AudioEngine::ClearRecord();
        auto* go = engine::GameObject::Create("Loading");
        go->SetActive(false);
        cover = go->AddComponent<engine::CanvasGroup>();
        window = go->AddComponent<LoadingWindow>();
        window->fadeInTween = Fade(go, 0.0f, 1.0f);
        window->fadeOutTween = Fade(go, 1.0f, 0.0f);
        auto* content = engine::GameObject::Create("Content");
        content->transform()->SetParent(go->transform());
        slider = content->AddComponent<engine::Slider>();
        auto* bar = content->AddComponent<SliderTween>();
        bar->fillSpeed = 5.0f;  // 0.2 s from one value to the next
        window->progressBar = bar;
        window->contentRoot = content;
    }
    // Both fades drive the alpha of the one shared cover and differ only in direction, so
    // cover->alpha() shows the state of whichever ran last.
    UITweenAnimation* Fade(engine::GameObject* go, float from, float to) {
        auto* tween = go->AddComponent<UITweenAnimation>();
        tween->canvas = cover;
        tween->changeCanvasAlpha = true;
        tween->alphaAnimation = Curve(0.2f, from, to);
        return tween;
    }
    // A step that notes its call and hands out a promise the test settles.
    LoadingWindow::LoadingStep Step(const std::string& name) {
        // The stored promise and the returned copy share one state, so settling steps[i] is seen
        // by the window. The index follows the order in which steps are called, not the order of
        // the Open calls, and an entry exists only once its step has run.
        return [this, name] {
            trace.push_back(name);
            steps.emplace_back();
            return steps.back();
        };
    }
    bool ContentShown() const { return window->contentRoot->activeSelf(); }
    bool Covered() const { return window->IsOpened() && cover->alpha() > 0.99f; }

    engine::CanvasGroup* cover = nullptr;
    LoadingWindow* window = nullptr;
    engine::Slider* slider = nullptr;
    std::vector<std::string> trace;
    std::vector<engine::Promise<>> steps;
};

// Fourteen frames bring the cover in and fourteen more take it away, and only then is the step
// called. Resolving the step resolves the loading at once, while the window stays open for its
// closing sequence.
TEST_F(LoadingWindowTest, TheDefaultStyleCoversRevealsTheContentRunsTheStepAndEndsInOrder) {
    engine::Promise<> loading = window->Open(Step("step"), Style::Default);
    EXPECT_TRUE(window->IsOpened());
    EXPECT_FALSE(ContentShown());
    ASSERT_FALSE(engine::AudioEngine::Record().empty());
    EXPECT_EQ(engine::AudioEngine::Record().back().id, SoundIds::EVENTS::LOADING);
    EXPECT_EQ(engine::AudioEngine::Record().back().objectId, window->gameObject()->GetInstanceID());

    Frames(FADE_FRAMES);
    EXPECT_TRUE(ContentShown()) << "the cover is in: the content is shown under the fading-out cover";
    EXPECT_TRUE(trace.empty()) << "the step waits until the content is revealed";
    Frames(FADE_FRAMES);
    ASSERT_EQ(trace, (std::vector<std::string>{"step"}));
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);

    steps[0].ReportProgress(0.4f);
    Frames(FADE_FRAMES);
    EXPECT_NEAR(slider->value(), 0.4f, 1e-4f) << "the bar follows the step's progress";
    EXPECT_TRUE(loading.IsPending());

    steps[0].Resolve();
    EXPECT_TRUE(loading.IsResolved()) << "resolved once the step is done and the loading end has begun";
    EXPECT_TRUE(window->IsOpened());
    Frames(FADE_FRAMES);
    EXPECT_NEAR(slider->value(), 1.0f, 1e-4f);
    // Together with the 14 frames before, this is 28 frames or about 0.47 s since the step
    // resolved, just short of the half-second wait, so the cover must still be clear.
    Frames(30 - FADE_FRAMES - 2);
    EXPECT_LT(cover->alpha(), 0.01f) << "the second cover waits half a second";
    EXPECT_TRUE(ContentShown());
    // Now 44 frames or about 0.73 s have passed, which is beyond the 0.5 s wait and the 0.2 s
    // fade-in.
    Frames(2 + FADE_FRAMES);
    EXPECT_FALSE(ContentShown()) << "covered again, the content goes";
    Frames(FADE_FRAMES);
    EXPECT_FALSE(window->IsOpened());
    EXPECT_FALSE(cover->blocksRaycasts()) << "faded out, the cover lets touches through";
}

// No frame runs after Open, so the reset from 0.7 to 0 must happen at once and not as an animated
// fill.
TEST_F(LoadingWindowTest, TheProgressBarStartsAtZeroEachTime) {
    window->progressBar->ForceSetValue(0.7f);
    window->Open(Step("step"), Style::Default);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
}

// Unlike the Default style, the promise here stays pending after the step resolves and settles
// only when the fade-out has closed the window.
TEST_F(LoadingWindowTest, TheBlackStyleShowsNoContentAndResolvesOnceClosed) {
    engine::Promise<> loading = window->Open(Step("step"), Style::Black);
    Frames(FADE_FRAMES);
    EXPECT_TRUE(Covered());
    ASSERT_EQ(trace, (std::vector<std::string>{"step"})) << "the step runs right behind the cover";
    steps[0].ReportProgress(0.5f);
    steps[0].Resolve();
    EXPECT_TRUE(loading.IsPending());
    Frames(FADE_FRAMES);
    EXPECT_FALSE(window->IsOpened());
    EXPECT_TRUE(loading.IsResolved());
    EXPECT_FALSE(ContentShown());
    EXPECT_FLOAT_EQ(slider->value(), 0.0f) << "no progress is shown";
}

// A failed step does not reject the loading: callers see it resolved in both styles, so a failure
// cannot leave the screen covered.
TEST_F(LoadingWindowTest, ARejectedStepStillEndsTheLoading) {
    engine::Promise<> black = window->Open(Step("black"), Style::Black);
    Frames(FADE_FRAMES);
    steps[0].Reject(engine::Error("no scene"));
    EXPECT_FALSE(window->IsOpened()) << "the Black style closes at once, without the fade-out";
    EXPECT_TRUE(black.IsResolved());

    engine::Promise<> plain = window->Open(Step("default"), Style::Default);
    Frames(2 * FADE_FRAMES);
    ASSERT_EQ(steps.size(), 2u);
    steps[1].Reject(engine::Error("no scene"));
    EXPECT_TRUE(plain.IsResolved());
    // The loading end needs 0.5 + 0.2 + 0.2 = 0.9 s, or 54 frames, and 58 are run.
    Frames(30 + 2 * FADE_FRAMES);
    EXPECT_FALSE(window->IsOpened()) << "the Default style goes through its loading end";
    EXPECT_NEAR(slider->value(), 1.0f, 1e-4f);
}

// The sequence takes four fades and the wait, 4 * 0.2 + 0.5 = 1.3 s or about 78 frames. The limit
// of 100 frames ends the loop even if the window never closes.
TEST_F(LoadingWindowTest, ThePlainOpenPlaysTheWholeDefaultSequenceWithAFinishedStep) {
    bool contentWasShown = false;
    window->Open();
    for (int i = 0; i < 30 + 5 * FADE_FRAMES && window->IsOpened(); ++i) {
        contentWasShown = contentWasShown || ContentShown();
        Frame();
    }
    EXPECT_TRUE(contentWasShown);
    EXPECT_FALSE(window->IsOpened());
}

// The second request arrives while the first cover is still fading in. It must neither interrupt
// the first loading nor run its step early, so after 18 frames only "first" is in the trace.
TEST_F(LoadingWindowTest, ALoadingAskedForDuringAnotherRunsOnceTheFirstHasEnded) {
    engine::Promise<> first = window->Open(Step("first"), Style::Black);
    Frames(4);
    engine::Promise<> second = window->Open(Step("second"), Style::Default);
    Frames(FADE_FRAMES);
    ASSERT_EQ(trace, (std::vector<std::string>{"first"}));
    steps[0].Resolve();
    Frames(FADE_FRAMES);
    EXPECT_TRUE(first.IsResolved());
    EXPECT_TRUE(window->IsOpened()) << "the second loading covers the screen in turn";

    Frames(2 * FADE_FRAMES);
    ASSERT_EQ(trace, (std::vector<std::string>{"first", "second"}));
    steps[1].Resolve();
    EXPECT_TRUE(second.IsResolved());
    Frames(30 + 3 * FADE_FRAMES);
    EXPECT_FALSE(window->IsOpened()) << "both ended and the screen is uncovered";
    EXPECT_FALSE(cover->blocksRaycasts());
}

// Close comes after 4 frames, before the first cover is in, so the dropped step is never called
// and steps[0] belongs to "next". The waiting loading starts inside Close itself, which is why the
// window is already open on the following line.
TEST_F(LoadingWindowTest, ClosingTheWindowFromOutsideEndsTheLoadingAndStartsTheNextOne) {
    engine::Promise<> dropped = window->Open(Step("dropped"), Style::Default);
    engine::Promise<> next = window->Open(Step("next"), Style::Black);
    Frames(4);
    window->Close();
    EXPECT_TRUE(window->IsOpened()) << "the waiting loading opened the window again";
    Frames(FADE_FRAMES);
    EXPECT_EQ(trace, (std::vector<std::string>{"next"}));
    steps[0].Resolve();
    Frames(FADE_FRAMES);
    EXPECT_TRUE(next.IsResolved());
    EXPECT_FALSE(window->IsOpened());
    EXPECT_TRUE(dropped.IsPending()) << "a loading closed from outside never settles";
}

}  // namespace
