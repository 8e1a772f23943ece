/*
 * Checks a component that greys out a UI element and makes it deaf to touches. Block records the
 * colour and touch flag of the active graphics under the element, multiplies each recorded colour
 * by the tint and switches the touches off. Disabling the component puts the recorded values back
 * and makes it remove itself. The colours used in the tint checks are exact binary fractions, so
 * they can be compared for equality.
 */
#include "game/ui/loading/UIBlocker.h"

#include <gtest/gtest.h>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/ui/Image.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Color;
using engine::GameObject;

// A button-like element: a background image that catches touches, an icon that does not, and a
// label image on an inactive child.
class UIBlockerTest : public testing_support::TestWorld {
protected:
    // The icon starts with its touches off, so restoring can be told apart from simply switching
    // them on. The hidden image keeps its default white, which shows whether an inactive child was
    // touched.
    void SetUp() override {
        TestWorld::SetUp();
        element = GameObject::Create("Element");
        background = element->AddComponent<engine::Image>();
        background->SetColor(Color(1.0f, 0.5f, 0.25f, 1.0f));
        icon = Child("Icon")->AddComponent<engine::Image>();
        icon->SetColor(Color(0.5f, 0.5f, 0.5f, 0.5f));
        icon->SetRaycastTarget(false);
        GameObject* hidden = Child("Hidden");
        hidden->SetActive(false);
        hiddenImage = hidden->AddComponent<engine::Image>();
    }
    GameObject* Child(const char* name) {
        GameObject* child = GameObject::Create(name);
        child->transform()->SetParent(element->transform());
        return child;
    }

    GameObject* element = nullptr;
    engine::Image* background = nullptr;
    engine::Image* icon = nullptr;
    engine::Image* hiddenImage = nullptr;
};

// The tint is multiplied channel by channel, alpha included: the background's (1, 0.5, 0.25, 1)
// times (0.5, 0.5, 0.5, 1) gives (0.5, 0.25, 0.125, 1).
TEST_F(UIBlockerTest, TintsTheActiveGraphicsAndSwitchesTheirTouchesOff) {
    auto* blocker = element->AddComponent<UIBlocker>();
    blocker->Block(Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(background->color(), Color(0.5f, 0.25f, 0.125f, 1.0f));
    EXPECT_EQ(icon->color(), Color(0.25f, 0.25f, 0.25f, 0.5f));
    EXPECT_FALSE(background->raycastTarget());
    EXPECT_EQ(hiddenImage->color(), Color::white()) << "inactive descendants are left alone";
    EXPECT_TRUE(hiddenImage->raycastTarget());

    // Tinting the current colour again would give (0.5, 0.25, 0.125, 0.5), so this result shows
    // that tints do not pile up.
    blocker->Block(Color(1.0f, 1.0f, 1.0f, 0.5f));
    EXPECT_EQ(background->color(), Color(1.0f, 0.5f, 0.25f, 0.5f)) << "a new tint starts from the recorded colour";
    EXPECT_EQ(blocker->color, Color(1.0f, 1.0f, 1.0f, 0.5f));
}

TEST_F(UIBlockerTest, DisablingRestoresTheRecordedLookAndRemovesTheBlocker) {
    auto* blocker = element->AddComponent<UIBlocker>();
    // A black tint wipes out the colour channels, so the old look can come only from the recorded
    // values.
    blocker->Block(Color(0.0f, 0.0f, 0.0f, 1.0f));
    const engine::Ref<UIBlocker> ref = blocker;
    element->SetActive(false);
    element->SetActive(true);
    EXPECT_EQ(background->color(), Color(1.0f, 0.5f, 0.25f, 1.0f));
    EXPECT_EQ(icon->color(), Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_TRUE(background->raycastTarget());
    EXPECT_FALSE(icon->raycastTarget()) << "the touch flag it had, not simply on";
    // The removal is completed by the end of a frame, so the reference is checked only after one
    // has run.
    Frame();
    EXPECT_FALSE(ref) << "the blocker removed itself";
    EXPECT_EQ(element->GetComponent<UIBlocker>(), nullptr);
}

TEST_F(UIBlockerTest, ARemovedGraphicIsSkippedWhenRestoring) {
    auto* blocker = element->AddComponent<UIBlocker>();
    blocker->Block(Color(0.0f, 0.0f, 0.0f, 1.0f));
    // The icon is destroyed after its look was recorded, so the restore meets an entry whose
    // graphic is gone and must still reach the background.
    engine::DestroyImmediate(icon->gameObject());
    blocker->SetEnabled(false);
    EXPECT_EQ(background->color(), Color(1.0f, 0.5f, 0.25f, 1.0f));
}

// With nothing to tint there is nothing to restore later, so Block removes the component itself
// without waiting to be disabled.
TEST_F(UIBlockerTest, AnElementWithoutActiveGraphicsLosesTheBlockerAtOnce) {
    GameObject* empty = GameObject::Create("Empty");
    auto* blocker = empty->AddComponent<UIBlocker>();
    const engine::Ref<UIBlocker> ref = blocker;
    blocker->Block(Color(0.5f, 0.5f, 0.5f, 1.0f));
    Frame();
    EXPECT_FALSE(ref);
}

}  // namespace
