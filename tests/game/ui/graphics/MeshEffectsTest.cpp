// The small mesh effects: offset and gradient.
#include <gtest/gtest.h>

#include "game/ui/graphics/UIGradient.h"
#include "game/ui/graphics/UIGradientUtils.h"
#include "game/ui/graphics/UIGraphicsOffset.h"
#include "tests/engine/ui/UITestSupport.h"

namespace ui_test {
namespace {

using MeshEffectsTest = UiTest;

// The image is 20 x 10 about its own origin, so its corners start at (-10, -5) and (10, 5); adding
// (3, -4) gives (-7, -9) and (13, 1).
TEST_F(MeshEffectsTest, TheOffsetMovesEveryVertexAndOnlyWhileActive) {
    Image* image = MakeImage("Image", T(MakeCanvas()), {100, 100}, {20, 10});
    auto* offset = image->gameObject()->AddComponent<UIGraphicsOffset>();
    offset->offset = {3, -4};
    image->Rebuild();
    const auto& v = image->mesh().vertices();
    ASSERT_EQ(v.size(), 6u);
    EXPECT_EQ(v[0].position, Vector3(-7, -9, 0));
    EXPECT_EQ(v[2].position, Vector3(13, 1, 0));

    // Nothing here marks the image dirty by hand: disabling the effect has to be enough for the
    // next Rebuild to give the unshifted mesh.
    offset->SetEnabled(false);
    image->Rebuild();
    EXPECT_EQ(image->mesh().vertices()[0].position, Vector3(-10, -5, 0));
}

struct GradientCase {
    float angle;
    Vector2 point;  // in the 200 x 100 rect's own space
    float t;        // how far from color2 to color1
};

class GradientAt : public MeshEffectsTest, public ::testing::WithParamInterface<GradientCase> {};

TEST_P(GradientAt, TheGradientRunsFromColor2ToColor1AlongTheAngle) {
    const GradientCase& c = GetParam();
    Rect rect(-100, -50, 200, 100);
    UIGradientUtils::Matrix2x3 m =
        UIGradientUtils::LocalPositionMatrix(rect, UIGradientUtils::RotationDir(c.angle));
    // The y of the transformed point is the blend factor. At angle 0 it grows from bottom to top,
    // at 90 from left to right: x = 50 in a rect from -100 to 100 gives 150 / 200 = 0.75.
    EXPECT_NEAR((m * c.point).y, c.t, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Angles, GradientAt,
                         ::testing::Values(GradientCase{0, {-100, -50}, 0}, GradientCase{0, {100, 50}, 1},
                                           GradientCase{0, {30, 0}, 0.5f}, GradientCase{90, {-100, 40}, 0},
                                           GradientCase{90, {100, -50}, 1}, GradientCase{90, {50, 0}, 0.75f}));

TEST_F(MeshEffectsTest, WithoutIgnoreRatioTheDirectionIsCorrectedForTheAspect) {
    Vector2 d = UIGradientUtils::CompensateAspectRatio(Rect(-100, -50, 200, 100), UIGradientUtils::RotationDir(45));
    // At 45 degrees both parts are 0.7071. The rect is half as tall as it is wide, so y is halved
    // before normalising, which gives about (0.894, 0.447).
    Vector2 expected = Vector2(0.70710677f, 0.35355338f).normalized();
    EXPECT_NEAR(d.x, expected.x, 1e-5f);
    EXPECT_NEAR(d.y, expected.y, 1e-5f);
}

TEST_F(MeshEffectsTest, TheGradientReplacesTheVertexColours) {
    Image* image = MakeImage("Image", T(MakeCanvas()), {100, 100}, {200, 100});
    // Green shares no channel with red or blue, so multiplying the gradient into the old colour
    // would give black instead of the expected values.
    image->SetColor(Color::green());
    auto* gradient = image->gameObject()->AddComponent<UIGradient>();
    gradient->SetColor1(Color::red());
    gradient->SetColor2(Color::blue());
    image->Rebuild();
    const auto& v = image->mesh().vertices();  // bottom-left, top-left, top-right, bottom-right
    EXPECT_EQ(v[0].color, Color32(0, 0, 255, 255));
    EXPECT_EQ(v[1].color, Color32(255, 0, 0, 255));

    // angle and ignoreRatio are assigned directly and come before SetColor1, after which the image
    // is expected to be dirty. The single Rebuild then picks up all three changes.
    gradient->angle = 45;
    gradient->ignoreRatio = false;
    gradient->SetColor1(Color::white());
    EXPECT_TRUE(image->verticesDirty());
    image->Rebuild();
    // Along the corrected diagonal the bottom-left corner is the start and the top-right the end.
    EXPECT_EQ(image->mesh().vertices()[0].color, Color32(0, 0, 255, 255));
    EXPECT_EQ(image->mesh().vertices()[2].color, Color32(255, 255, 255, 255));
}

}  // namespace
}  // namespace ui_test
