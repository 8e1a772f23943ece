/*
 * Checks how a RectTransform turns anchors, pivot, anchored position and size delta into a local
 * rect and world corners, and how those fields change when set by other routes. Children hang on
 * an 800 x 600 canvas whose bottom-left corner is the world origin, so expected values can be
 * worked out by hand. The table covers the basic layouts; the single tests cover offsets, nesting,
 * canvas scale, insets, reparenting and replacing a plain transform. None runs a frame: a rect
 * read right after a change must already be up to date.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "engine/ui/CanvasScaler.h"
#include "tests/engine/ui/UITestSupport.h"

namespace ui_test {
namespace {

// The size is the parent's size times the anchor span, plus sizeDelta. The local rect is measured
// from the pivot, so its minimum is -pivot * size. The pivot sits at that same fraction between
// the anchors, moved by anchoredPosition.
struct LayoutCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect rect;                 // expected local rect
    Vector2 worldBottomLeft;   // expected world corners on an 800 x 600 canvas
    Vector2 worldTopRight;
};

// In the last case the anchors span half the canvas, so the size is 400 x 300. The pivot is at the
// top-left anchor, (200, 450), moved by (5, -5) to (205, 445), which puts the bottom-left corner
// 300 lower at (205, 145). In the stretched case a negative size delta is a margin: 800 - 20 =
// 780, 10 on each side.
const LayoutCase kCases[] = {
    {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}, {350, 275}, {450, 325}},
    {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {0, 0, 100, 50}, {10, 20}, {110, 70}},
    {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {-100, -50, 100, 50}, {690, 530}, {790, 580}},
    {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {-390, -280, 780, 560}, {10, 20}, {790, 580}},
    {"horizontal stretch", {0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {0, 10}, {-100, 30}, {-350, 0, 700, 30}, {50, 310}, {750, 340}},
    {"middle quarter, top-left pivot", {0.25f, 0.25f}, {0.75f, 0.75f}, {0, 1}, {5, -5}, {0, 0}, {0, -300, 400, 300},
     {205, 145}, {605, 445}},
};

class RectTransformLayout : public UiTest, public ::testing::WithParamInterface<LayoutCase> {};

// Compares field by field with a tolerance, since anchors and scales bring in float rounding.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST_P(RectTransformLayout, RectAndWorldCornersFollowAnchorsPivotAndOffsets) {
    const LayoutCase& c = GetParam();
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect("Child", T(canvas), c.anchorMin, c.anchorMax, c.pivot, c.anchoredPosition, c.sizeDelta);

    ExpectRect(rt->rect(), c.rect);
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    // The corners go clockwise from the bottom left: bottom left, top left, top right, bottom
    // right.
    ExpectNear(corners[0], c.worldBottomLeft);
    ExpectNear(corners[1], {c.worldBottomLeft.x, c.worldTopRight.y});
    ExpectNear(corners[2], c.worldTopRight);
    ExpectNear(corners[3], {c.worldTopRight.x, c.worldBottomLeft.y});
}

INSTANTIATE_TEST_SUITE_P(Cases, RectTransformLayout, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             // Test names may hold only letters, digits and underscores, and the
                             // case names have spaces, commas and hyphens. The names must still
                             // differ after the change. The cast matters because isalnum is
                             // undefined for negative char values.
                             for (char& ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

using RectTransformTest = UiTest;

TEST_F(RectTransformTest, OffsetsAreTheCornersRelativeToTheAnchors) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect("Child", T(canvas), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40});
    // offsetMin is the bottom-left corner from the lower anchor, offsetMax the top-right corner
    // from the upper one, so the right and top margins come out negative.
    ExpectNear(rt->offsetMin(), {10, 20});
    ExpectNear(rt->offsetMax(), {-10, -20});

    // Setting one offset must leave the opposite corner where it is; otherwise the second call
    // would undo the first.
    rt->SetOffsetMin({30, 0});
    rt->SetOffsetMax({0, -100});
    ExpectNear(rt->worldRect().min(), {30, 0});
    ExpectNear(rt->worldRect().max(), {800, 500});
}

// The panel first spans (200, 200) to (600, 400), and the inner rect lies 10 inside it. The corner
// box is pinned by its own bottom-right corner to the inner one at (590, 210), so its top is at
// 240.
TEST_F(RectTransformTest, NestedStretchedRectsFollowWhenTheParentResizes) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeRect("Panel", T(canvas), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
    RectTransform* inner = MakeRect("Inner", panel, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
    RectTransform* corner = MakeRect("Corner", inner, {1, 0}, {1, 0}, {1, 0}, {0, 0}, {30, 30});
    ExpectNear(inner->worldRect().min(), {210, 210});
    ExpectNear(corner->worldRect().max(), {590, 240});

    // The panel grows about its centre to (100, 100)..(700, 500). The change must pass through two
    // levels: the inner rect becomes 580 x 380 and the corner box, still 30 x 30, moves to its new
    // corner.
    panel->SetSizeDelta({600, 400});

    ExpectRect(inner->rect(), {-290, -190, 580, 380});
    ExpectNear(inner->worldRect().min(), {110, 110});
    ExpectNear(corner->worldRect().min(), {660, 110});
    ExpectNear(corner->worldRect().max(), {690, 140});
}

TEST_F(RectTransformTest, AScaledCanvasScalesWorldCornersButNotLocalRects) {
    Canvas* canvas = MakeCanvas();
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({400, 300});
    // Applies the scale at once. The 800 x 600 screen over a 400 x 300 reference gives 2, so the
    // child's (10, 20) lands at (20, 40) and its 100 x 50 covers 200 x 100.
    canvas->FitToScreen();
    RectTransform* rt = MakeRect("Child", T(canvas), {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50});

    ExpectRect(canvas->rectTransform()->rect(), {-200, -150, 400, 300});
    ExpectRect(rt->rect(), {0, 0, 100, 50});
    ExpectNear(rt->worldRect().min(), {20, 40});
    ExpectNear(rt->worldRect().max(), {220, 140});
}

TEST_F(RectTransformTest, SetSizeWithCurrentAnchorsKeepsTheAnchors) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect("Child", T(canvas), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    EXPECT_FLOAT_EQ(rt->rect().width, 300);
    // The anchors span the whole 800, so a width of 300 needs a size delta of 300 - 800 = -500.
    // With the canvas at 1000 the same delta gives 500.
    EXPECT_FLOAT_EQ(rt->sizeDelta().x, -500);
    ExpectNear(rt->anchorMax(), {1, 1});

    canvas->rectTransform()->SetSizeDelta({1000, 600});
    EXPECT_FLOAT_EQ(rt->rect().width, 500);  // the anchors still stretch
}

TEST_F(RectTransformTest, InsetFromParentEdges) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect("Child", T(canvas), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    // Each call settles one axis, so two are needed to place the rect. Top inset 20 with size 50
    // gives y from 530 to 580.
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 10, 100);
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 20, 50);
    ExpectNear(rt->worldRect().min(), {10, 530});
    ExpectNear(rt->worldRect().max(), {110, 580});

    // The opposite edges replace the earlier placement on both axes: x from 800 - 40 = 760, y from
    // 5 to 15.
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 0, 40);
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Bottom, 5, 10);
    ExpectNear(rt->worldRect().min(), {760, 5});
    ExpectNear(rt->worldRect().max(), {800, 15});
}

TEST_F(RectTransformTest, ReplacingAPlainTransformKeepsPoseParentAndChildren) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* go = GameObject::Create("Go");
    GameObject* child = GameObject::Create("Child");
    go->transform()->SetParent(parent->transform(), false);
    child->transform()->SetParent(go->transform(), false);
    go->transform()->SetLocalPosition({5, 6, 7});

    // Adding this component swaps out the object's transform, so the test asks for the transform
    // again rather than keeping an earlier pointer.
    auto* rt = go->AddComponent<RectTransform>();

    ASSERT_EQ(go->transform(), rt);
    EXPECT_EQ(rt->parent(), parent->transform());
    EXPECT_EQ(child->transform()->parent(), rt);
    EXPECT_EQ(rt->localPosition(), Vector3(5, 6, 7));
    // The parent has no rect to anchor to, so the anchored position is just the local x and y.
    ExpectNear(rt->anchoredPosition(), {5, 6});
}

TEST_F(RectTransformTest, MovingThroughTheTransformMovesTheAnchoredPosition) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect("Child", T(canvas), {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50});
    rt->SetPosition({100, 200, 0});
    ExpectNear(rt->anchoredPosition(), {100, 200});

    // The canvas shrinks about its centre (400, 300), so its bottom-left corner moves to (200,
    // 150). Adding the anchored (100, 200) gives (300, 350).
    canvas->rectTransform()->SetSizeDelta({400, 300});  // bottom-left anchors move with the canvas edge
    ExpectNear(rt->worldRect().min(), {300, 350});
}

TEST_F(RectTransformTest, ReparentingWithoutKeepingWorldPoseKeepsTheLayoutFields) {
    Canvas* canvas = MakeCanvas();
    RectTransform* a = MakeRect("A", T(canvas), {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100});
    RectTransform* b = MakeRect("B", T(canvas), {0, 0}, {0, 0}, {0, 0}, {300, 300}, {200, 200});
    RectTransform* item = MakeRect("Item", a, {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {20, 20});
    ExpectNear(item->worldRect().max(), {95, 95});

    // The same fields now count from the top-right corner of B, at (500, 500), so the item moves
    // with its new parent to (495, 495).
    item->SetParent(b, false);
    ExpectNear(item->anchoredPosition(), {-5, -5});
    ExpectNear(item->worldRect().max(), {495, 495});

    item->SetParent(a, true);  // keeps the world place instead
    ExpectNear(item->worldRect().max(), {495, 495});
}

}  // namespace
}  // namespace ui_test
