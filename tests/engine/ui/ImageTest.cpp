/*
 * Checks the mesh an Image builds for its simple, sliced and filled types, and the size it asks
 * layout for. The fixture centres a 200 x 100 image on its own origin, so mesh positions run from
 * (-100, -50) to (100, 50), and gives it a 64 x 32 sprite. Tests set properties, then fetch the
 * mesh through a helper that rebuilds it first, so no frame has to run. They compare opposite
 * corners of a quad, vertices 0 and 2, or the summed area of the triangles.
 */
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/ui/UITestSupport.h"
#include "tests/support/CaseName.h"

namespace ui_test {
namespace {

class ImageTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas();
        image = MakeImage("Image", T(canvas), {400, 300}, {200, 100});
        image->SetSprite(&sprite);
    }

    // Rebuilds on every call, so a property set just before is already in the mesh. A later change
    // shows only after another call.
    const VertexHelper& Mesh() {
        image->Rebuild();
        return image->mesh();
    }

    // The area the mesh's triangles cover.
    float MeshArea() {
        const auto& vh = Mesh();
        float area = 0.0f;
        // Adding 2 to i, instead of taking 2 from the unsigned size, keeps an empty mesh from
        // wrapping round to a huge bound.
        for (size_t i = 0; i + 2 < vh.indices().size(); i += 3) {
            Vector2 a = vh.vertices()[vh.indices()[i]].position, b = vh.vertices()[vh.indices()[i + 1]].position,
                    c = vh.vertices()[vh.indices()[i + 2]].position;
            // Half the cross product of two edges. The absolute value makes the winding
            // irrelevant; overlapping triangles would be counted twice.
            area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        }
        return area;
    }

    Texture sprite{64, 32};
    Canvas* canvas = nullptr;
    Image* image = nullptr;
};

TEST_F(ImageTest, SimpleIsOneQuadOverTheRectShowingTheSpriteRect) {
    // The uvs are the pixel rect over the sprite's size: 16/64 and 8/32 give 0.25, (16 + 32)/64
    // and (8 + 16)/32 give 0.75.
    image->SetSpriteRect({16, 8, 32, 16});
    const auto& vh = Mesh();
    ASSERT_EQ(vh.currentVertCount(), 4);
    EXPECT_EQ(Vector2(vh.vertices()[0].position), Vector2(-100, -50));
    EXPECT_EQ(Vector2(vh.vertices()[2].position), Vector2(100, 50));
    EXPECT_EQ(vh.vertices()[0].uv0, Vector2(0.25f, 0.25f));
    EXPECT_EQ(vh.vertices()[2].uv0, Vector2(0.75f, 0.75f));
}

TEST_F(ImageTest, SlicedKeepsTheBordersUnstretched) {
    image->SetType(Image::Type::Sliced);
    image->SetBorder({8, 4, 8, 4});
    const auto& vh = Mesh();
    ASSERT_EQ(vh.currentVertCount(), 9 * 4);
    // The bottom-left corner piece is the border's size; its uv the border's share of the sprite.
    EXPECT_EQ(Vector2(vh.vertices()[2].position), Vector2(-92, -46));
    EXPECT_EQ(vh.vertices()[2].uv0, Vector2(8.0f / 64, 4.0f / 32));
    EXPECT_FLOAT_EQ(MeshArea(), 200 * 100);

    // Without the centre, eight pieces remain. The hole is 200 - 2 * 8 = 184 wide and 100 - 2 * 4
    // = 92 high.
    image->SetFillCenter(false);
    EXPECT_EQ(Mesh().currentVertCount(), 8 * 4);
    EXPECT_FLOAT_EQ(MeshArea(), 200 * 100 - 184 * 92);
}

TEST_F(ImageTest, SlicedBordersShrinkWhenTheRectIsSmallerThanThey) {
    image->SetType(Image::Type::Sliced);
    // The two borders ask for 300 units of a 200 wide rect, so both are scaled to 100 and meet at
    // x = 0. The pieces left without any size add nothing to the area.
    image->SetBorder({150, 0, 150, 0});
    const auto& vh = Mesh();
    EXPECT_EQ(Vector2(vh.vertices()[2].position).x, 0.0f);  // each border gets half the width
    EXPECT_FLOAT_EQ(MeshArea(), 200 * 100);
}

struct FillCase {
    Image::FillMethod method;
    int origin;
    float amount;
    Rect expected;  // the filled part, in rect space
};

class ImageLinearFill : public ImageTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageLinearFill, ShowsThePartFromTheOrigin) {
    image->SetType(Image::Type::Filled);
    image->SetFillMethod(GetParam().method);
    image->SetFillOrigin(GetParam().origin);
    image->SetFillAmount(GetParam().amount);
    const auto& vh = Mesh();
    ASSERT_EQ(vh.currentVertCount(), 4);
    Rect e = GetParam().expected;
    EXPECT_EQ(Vector2(vh.vertices()[0].position), e.min());
    EXPECT_EQ(Vector2(vh.vertices()[2].position), e.max());
}

// The filled part keeps the full size on the other axis. Top with 0.1 leaves 10 of the 100 units
// of height, so it starts at y = 40; Right with 0.25 leaves 50 of 200, from x = 50.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageLinearFill,
    ::testing::Values(FillCase{Image::FillMethod::Horizontal, Image::Left, 0.25f, {-100, -50, 50, 100}},
                      FillCase{Image::FillMethod::Horizontal, Image::Right, 0.25f, {50, -50, 50, 100}},
                      FillCase{Image::FillMethod::Vertical, Image::Bottom, 0.5f, {-100, -50, 200, 50}},
                      FillCase{Image::FillMethod::Vertical, Image::Top, 0.1f, {-100, 40, 200, 10}}),
    [](const auto& info) {
        return testing_support::CaseName("method", static_cast<int>(info.param.method), "origin",
                                         info.param.origin, info.param.amount);
    });

TEST_F(ImageTest, RadialFillSweepsItsShareOfTheArea) {
    image->SetType(Image::Type::Filled);
    image->SetFillMethod(Image::FillMethod::Radial360);
    image->SetFillOrigin(Image::Radial360Top);
    // On a square, sweeps of whole eighths cover whole eighths of the area.
    image->rectTransform()->SetSizeDelta({100, 100});
    // An eighth from the top is a triangle with two sides of 50, so 1250 of the 10000 units.
    for (float amount : {0.125f, 0.25f, 0.5f, 0.625f, 0.75f, 1.0f}) {
        image->SetFillAmount(amount);
        EXPECT_NEAR(MeshArea(), 100 * 100 * amount, 1e-1f) << amount;
    }
    // Nothing filled must give an empty mesh, not triangles of no area.
    image->SetFillAmount(0.0f);
    EXPECT_EQ(Mesh().currentVertCount(), 0);
}

TEST_F(ImageTest, RadialFillGoesClockwiseOrNot) {
    image->SetType(Image::Type::Filled);
    image->SetFillMethod(Image::FillMethod::Radial360);
    image->SetFillOrigin(Image::Radial360Top);
    image->SetFillAmount(0.25f);
    // The rect is centred on x = 0, so the sign of the summed x tells which side the sweep covers.
    // Each call rebuilds, which lets the second one see the new direction.
    auto xs = [&] {
        float sum = 0;
        for (const auto& v : Mesh().vertices()) sum += v.position.x;
        return sum;
    };
    EXPECT_GT(xs(), 0.0f);  // from the top, clockwise: the right side
    image->SetFillClockwise(false);
    EXPECT_LT(xs(), 0.0f);
}

TEST_F(ImageTest, PreserveAspectFitsTheSpriteInsideTheRect) {
    // A 2:1 sprite in a 100 x 100 square becomes 100 x 50, centred, so y runs from -25 to 25.
    image->rectTransform()->SetSizeDelta({100, 100});
    image->SetPreserveAspect(true);
    const auto& vh = Mesh();
    EXPECT_EQ(Vector2(vh.vertices()[0].position), Vector2(-50, -25));
    EXPECT_EQ(Vector2(vh.vertices()[2].position), Vector2(50, 25));
}

TEST_F(ImageTest, PreferredSizeIsTheSpriteSize) {
    EXPECT_FLOAT_EQ(image->preferredWidth(), 64.0f);
    EXPECT_FLOAT_EQ(image->preferredHeight(), 32.0f);
    // The multiplier divides the size: 64 / 2 = 32. With no sprite the preferred width is 0.
    image->SetPixelsPerUnitMultiplier(2.0f);
    EXPECT_FLOAT_EQ(image->preferredWidth(), 32.0f);
    image->SetSprite(nullptr);
    EXPECT_FLOAT_EQ(image->preferredWidth(), 0.0f);
}

}  // namespace
}  // namespace ui_test
