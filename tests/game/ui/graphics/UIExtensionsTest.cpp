#include "game/ui/graphics/UIExtensions.h"

#include <gtest/gtest.h>

#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UITestSupport.h"

namespace ui_test {
namespace {

class UIExtensionsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Canvas* canvas = MakeCanvas();
        // A 200 x 200 view at y 100..300 over 1000 units of content hung from its top.
        view = MakeRect("View", T(canvas), {0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 200});
        view->gameObject()->AddComponent<RectMask2D>();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        content = MakeRect("Content", view, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {200, 1000});
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
    }

    // A 200 x 50 item whose centre is `fromTop` units below the content's top.
    RectTransform* Item(float fromTop) {
        return MakeRect("Item", content, {0, 1}, {0, 1}, {0, 0.5f}, {0, -fromTop}, {200, 50});
    }

    float CentreInView(RectTransform* item) { return UIExtensions::TransformBoundsTo(item, view).center.y; }

    RectTransform* view = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(UIExtensionsTest, BoundsAreCarriedIntoTheTargetsSpace) {
    RectTransform* item = Item(25);
    engine::Bounds b = UIExtensions::TransformBoundsTo(item, view);
    EXPECT_NEAR(b.min().y, 150, 1e-3f);  // the view's top is at 200 in its own space
    EXPECT_NEAR(b.max().y, 200, 1e-3f);
    EXPECT_NEAR(b.size().x, 200, 1e-3f);
    EXPECT_EQ(UIExtensions::TransformBoundsTo(nullptr, view), engine::Bounds());
}

TEST_F(UIExtensionsTest, ADistanceIsAFractionOfTheScrollableRange) {
    EXPECT_FLOAT_EQ(UIExtensions::NormalizeScrollDistance(*scroll, 1, 400), 0.5f);
    EXPECT_FLOAT_EQ(UIExtensions::NormalizeScrollDistance(*scroll, 0, 400), 0.0f);  // no overflow across
    content->SetSizeDelta({200, 150});
    EXPECT_FLOAT_EQ(UIExtensions::NormalizeScrollDistance(*scroll, 1, 400), 0.0f);
}

struct CentreCase {
    float fromTop;
    float position;    // vertical normalised position after centring
    float centreInView;  // where the item's centre ends up (the view's middle is 100)
};

class ScrollToCenterCases : public UIExtensionsTest, public ::testing::WithParamInterface<CentreCase> {};

TEST_P(ScrollToCenterCases, TheItemComesToTheMiddleAsFarAsTheContentAllows) {
    const CentreCase& c = GetParam();
    RectTransform* item = Item(c.fromTop);
    scroll->SetVerticalNormalizedPosition(0.3f);
    UIExtensions::ScrollToCenter(*scroll, item);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.position, 1e-4f);
    EXPECT_NEAR(CentreInView(item), c.centreInView, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Items, ScrollToCenterCases,
                         ::testing::Values(CentreCase{500, 0.5f, 100},    // the middle of the content
                                           CentreCase{300, 0.75f, 100},
                                           CentreCase{50, 1.0f, 150},     // near the top: stops at the top
                                           CentreCase{975, 0.0f, 25}));  // near the bottom: stops at the bottom

TEST_F(UIExtensionsTest, CentringUsesTheViewportWhenOneIsSet) {
    // A 100 tall viewport in the lower half of the view, over its own 1000 of content.
    RectTransform* viewport = MakeRect("Viewport", view, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 100});
    RectTransform* inner = MakeRect("Inner", viewport, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {200, 1000});
    scroll->SetViewport(viewport);
    scroll->SetContent(inner);
    RectTransform* item = MakeRect("Item", inner, {0, 1}, {0, 1}, {0, 0.5f}, {0, -500}, {200, 50});
    UIExtensions::ScrollToCenter(*scroll, item);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-4f);
    EXPECT_NEAR(UIExtensions::TransformBoundsTo(item, viewport).center.y, 50, 1e-2f);
}

}  // namespace
}  // namespace ui_test
