// The heads-up throw counter shows the throws left while it is shown.
#include "game/ui/hud/UIThrowsCounter.h"

#include <gtest/gtest.h>

#include "engine/runtime/GameObject.h"
#include "tests/support/TestWorld.h"

namespace {

// Builds a counter with its label and checks what an update writes and when the counter hides
// itself.
class UIThrowsCounterTest : public testing_support::TestWorld {
protected:
    // Leaves the game object active but does not call the counter's own SetActive, so a test must
    // still show the counter before updates reach the label.
    UIThrowsCounter* MakeCounter(bool deactivateOnEnd) {
        auto* go = engine::GameObject::Create("ThrowsCounter");
        go->SetActive(false);
        auto* counter = go->AddComponent<UIThrowsCounter>();
        auto* labelObject = engine::GameObject::Create("Label");
        labelObject->transform()->SetParent(go->transform(), false);
        label = labelObject->AddComponent<engine::Text>();
        counter->label = label;
        counter->DeactivateOnEnd = deactivateOnEnd;
        go->SetActive(true);
        return counter;
    }
    engine::Text* label = nullptr;
};

TEST_F(UIThrowsCounterTest, ShowsTheCountWhileShown) {
    auto* counter = MakeCounter(true);
    counter->SetActive(true);
    counter->UpdateCounter(12);
    EXPECT_EQ(label->text(), "12");
    EXPECT_TRUE(counter->gameObject()->activeSelf());
}

// The text is written before the counter hides, so the label keeps "0". The later 5 is dropped
// because the counter is no longer active.
TEST_F(UIThrowsCounterTest, TheLastThrowShowsZeroThenHidesWhenAsked) {
    auto* counter = MakeCounter(true);
    counter->SetActive(true);
    counter->UpdateCounter(0);
    EXPECT_EQ(label->text(), "0");
    EXPECT_FALSE(counter->gameObject()->activeSelf());
    EXPECT_FALSE(counter->IsActive());
    counter->UpdateCounter(5);  // a hidden counter ignores updates
    EXPECT_EQ(label->text(), "0");
}

// The number is written as it comes, with no clamping, so -1 reads "-1". With DeactivateOnEnd off,
// the counter stays on screen.
TEST_F(UIThrowsCounterTest, StaysAtZeroWhenNotAskedToHide) {
    auto* counter = MakeCounter(false);
    counter->SetActive(true);
    counter->UpdateCounter(-1);
    EXPECT_EQ(label->text(), "-1");
    EXPECT_TRUE(counter->gameObject()->activeSelf());
}

// The game object is active here, yet the label stays empty: updates depend on the counter's own
// shown state.
TEST_F(UIThrowsCounterTest, HiddenUntilShown) {
    auto* counter = MakeCounter(false);
    counter->UpdateCounter(3);
    EXPECT_EQ(label->text(), "");
    counter->SetActive(false);
    EXPECT_FALSE(counter->gameObject()->activeSelf());
}

}  // namespace
