/*
 * Checks how the alpha and the flags of nested canvas groups combine, and what that does to
 * drawing and buttons. The fixture builds a chain in which the image sits in middle and middle in
 * outer, and each test puts groups on some of its links. Results are read directly through
 * CanvasGroup::Evaluate, or after Frame() from the draw list and the button's state.
 */
#include "engine/ui/CanvasGroup.h"

#include <gtest/gtest.h>

#include "engine/render/DrawList.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/ui/UITestSupport.h"

namespace ui_test {
namespace {

class CanvasGroupTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas();
        // Anchors from corner to corner with a zero size delta make outer, and middle in it, as
        // large as the canvas, so the image's place is the same as directly on the canvas.
        outer = MakeRect("Outer", T(canvas), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        middle = MakeRect("Middle", outer, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        image = MakeImage("Image", middle, {400, 300}, {100, 100});
    }

    CanvasGroup* Group(RectTransform* rt, float alpha) {
        auto* g = rt->gameObject()->AddComponent<CanvasGroup>();
        g->SetAlpha(alpha);
        return g;
    }

    Canvas* canvas = nullptr;
    RectTransform* outer = nullptr;
    RectTransform* middle = nullptr;
    Image* image = nullptr;
};

TEST_F(CanvasGroupTest, NestedGroupsMultiplyTheirAlpha) {
    Group(outer, 0.5f);
    Group(middle, 0.5f);
    Group(image->rectTransform(), 0.8f);

    // The object's own group counts too: 0.5 * 0.5 * 0.8 = 0.2. Evaluating middle leaves out the
    // group below it: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(CanvasGroup::Evaluate(image->gameObject()).alpha, 0.2f);
    EXPECT_FLOAT_EQ(CanvasGroup::Evaluate(middle->gameObject()).alpha, 0.25f);

    Frame();
    const auto& vertices = UISystem::drawList().vertices();
    // One image is one quad of four vertices, and the combined alpha is found in their colour.
    ASSERT_EQ(vertices.size(), 4u);
    for (const auto& v : vertices) EXPECT_NEAR(v.color.a, 0.2f, 1e-5f);
}

TEST_F(CanvasGroupTest, AGroupIgnoringItsParentsStartsOver) {
    Group(outer, 0.5f)->SetInteractable(false);
    CanvasGroup* inner = Group(middle, 0.4f);
    inner->SetIgnoreParentGroups(true);

    CanvasGroup::Effect e = CanvasGroup::Evaluate(image->gameObject());
    // The outer group's 0.5 would have made this 0.2, and its flag would have made the next check
    // fail.
    EXPECT_FLOAT_EQ(e.alpha, 0.4f);
    EXPECT_TRUE(e.interactable);
}

TEST_F(CanvasGroupTest, FlagsAreAndedThroughTheNesting) {
    Group(outer, 1.0f)->SetInteractable(false);
    CanvasGroup* inner = Group(middle, 1.0f);
    inner->SetBlocksRaycasts(false);

    CanvasGroup::Effect e = CanvasGroup::Evaluate(image->gameObject());
    EXPECT_FALSE(e.interactable);
    EXPECT_FALSE(e.blocksRaycasts);
    // Flags pass downwards only: what middle switches off does not reach outer.
    EXPECT_TRUE(CanvasGroup::Evaluate(outer->gameObject()).blocksRaycasts);
}

TEST_F(CanvasGroupTest, AGroupThatIsNotInteractableDisablesTheButtonsInIt) {
    auto* button = image->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Subscribe([&] { ++clicks; });
    CanvasGroup* group = Group(outer, 1.0f);
    group->SetInteractable(false);
    Frame();
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Disabled);
    // Press() on a disabled button raises no click, so the count stays at 0 until the group is
    // interactable again.
    button->Press();
    EXPECT_EQ(clicks, 0);

    group->SetInteractable(true);
    Frame();
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Normal);
    button->Press();
    EXPECT_EQ(clicks, 1);
}

TEST_F(CanvasGroupTest, AGroupAtZeroAlphaDrawsNothing) {
    Group(middle, 0.0f);
    Frame();
    // The quad is left out altogether rather than drawn with four transparent vertices.
    EXPECT_TRUE(UISystem::drawList().vertices().empty());
}

}  // namespace
}  // namespace ui_test
