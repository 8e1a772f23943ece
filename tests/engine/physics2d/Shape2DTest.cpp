// Shape2D: point tests on unions and holes, without game objects.
#include "engine/physics2d/Shape2D.h"

#include <gtest/gtest.h>

namespace {

using engine::Rect;
using engine::Shape2D;
using engine::Vector2;

// An L: a 2 x 1 bar along the bottom merged with a 1 x 2 bar up the left side.
Shape2D Ell() {
    // The bars share the unit square at the origin. The merged outline has six corners: (0, 0),
    // (2, 0), (2, 1), (1, 1), (1, 2) and (0, 2).
    const std::vector<Vector2> bottom = {{0, 0}, {2, 0}, {2, 1}, {0, 1}};
    const std::vector<Vector2> left = {{0, 0}, {1, 0}, {1, 2}, {0, 2}};
    return Shape2D::Union(Shape2D::Polygon(bottom), Shape2D::Polygon(left));
}

// The text in `what` serves both as the printed value and, with its punctuation replaced, as the
// test's name, so it has to be unique in the table.
struct PointCase {
    const char* what;
    Vector2 point;
    bool inside;
    Vector2 closest;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// PointCase. Without it a failure would print the struct's raw bytes.
void PrintTo(const PointCase& c, std::ostream* os) { *os << c.what; }

class EllTest : public ::testing::TestWithParam<PointCase> {};

TEST_P(EllTest, OverlapAndClosestPoint) {
    const PointCase c = GetParam();
    const Shape2D ell = Ell();
    EXPECT_EQ(ell.OverlapPoint(c.point), c.inside);
    const Vector2 closest = ell.ClosestPoint(c.point);
    EXPECT_NEAR(closest.x, c.closest.x, 1e-5f);
    EXPECT_NEAR(closest.y, c.closest.y, 1e-5f);
}

// Points on an edge or corner count as inside and are their own closest point. In the notch, (1.6,
// 1.4) is 0.4 above the foot and 0.6 from the upright, so it drops to (1.6, 1).
INSTANTIATE_TEST_SUITE_P(
    Points, EllTest,
    ::testing::Values(PointCase{"inside the foot", {0.5f, 0.3f}, true, {0.5f, 0.0f}},
                      PointCase{"inside, nearest the top of the foot", {1.5f, 0.7f}, true, {1.5f, 1.0f}},
                      PointCase{"inside, the old seam is no edge", {0.5f, 0.95f}, true, {0.0f, 0.95f}},
                      PointCase{"inside the upright", {0.7f, 1.5f}, true, {1.0f, 1.5f}},
                      PointCase{"in the notch", {1.6f, 1.4f}, false, {1.6f, 1.0f}},
                      PointCase{"on the inner edge", {1.0f, 1.5f}, true, {1.0f, 1.5f}},
                      PointCase{"on the outer edge", {2.0f, 0.5f}, true, {2.0f, 0.5f}},
                      PointCase{"on the inner corner", {1.0f, 1.0f}, true, {1.0f, 1.0f}},
                      PointCase{"right of the foot", {3.0f, 0.5f}, false, {2.0f, 0.5f}},
                      PointCase{"below left", {-1.0f, -1.0f}, false, {0.0f, 0.0f}},
                      PointCase{"above the upright", {0.5f, 2.5f}, false, {0.5f, 2.0f}}),
    [](const auto& info) {
        std::string name = info.param.what;
        // Test names may hold only letters, digits and underscores, so "in the notch" becomes
        // "in_the_notch". The cast is needed because isalnum is undefined for negative char
        // values.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(Shape2DTest, UnionKeepsOneOutlineAndTheRightArea) {
    const Shape2D ell = Ell();
    EXPECT_EQ(ell.polygonCount(), 1);
    // This has to be fatal, since the next line indexes the first ring.
    ASSERT_EQ(ell.rings().size(), 1u);
    EXPECT_EQ(ell.rings()[0].size(), 6u) << "the seam's points are gone";
    // Adding the two bars gives 4; the shared unit square must count once.
    EXPECT_NEAR(ell.area(), 3.0f, 1e-5f);
    const Rect b = ell.bounds();
    EXPECT_EQ(b.min(), Vector2(0, 0));
    EXPECT_EQ(b.max(), Vector2(2, 2));
}

TEST(Shape2DTest, InnerPathsCutHolesWhoseEdgesCount) {
    // The inner square lies wholly within the outer one, so it is taken away: 16 - 4 = 12. The
    // hole's edges then answer closest-point queries from both sides, from (2, 2.5) in the hole
    // and from (1.2, 2) in it, 0.2 from its left edge.
    const Shape2D frame = Shape2D::FromPaths({{{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {{1, 1}, {3, 1}, {3, 3}, {1, 3}}});
    EXPECT_NEAR(frame.area(), 12.0f, 1e-5f);
    EXPECT_FALSE(frame.OverlapPoint({2, 2}));
    EXPECT_TRUE(frame.OverlapPoint({0.5f, 2}));
    EXPECT_EQ(frame.ClosestPoint({2, 2.5f}), Vector2(2, 3)) << "the hole's edge is boundary too";
    EXPECT_EQ(frame.ClosestPoint({1.2f, 2}), Vector2(1, 2));
}

TEST(Shape2DTest, WindingAndTransformsDoNotMatter) {
    // Listed clockwise, yet the area must still come out positive.
    const std::vector<Vector2> clockwise = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const Shape2D square = Shape2D::Polygon(clockwise);
    EXPECT_NEAR(square.area(), 1.0f, 1e-6f);
    // Mirrored and moved: x -> -2x + 5.
    const auto m = engine::Matrix4x4::TRS({5, 0, 0}, engine::Quaternion::identity(), {-2, 1, 1});
    // The square lands on x 3 to 5, twice as wide. The negative scale also reverses the order of
    // the corners, which must not turn the area negative or the inside out.
    const Shape2D mirrored = square.Transformed(m);
    EXPECT_NEAR(mirrored.area(), 2.0f, 1e-5f);
    EXPECT_TRUE(mirrored.OverlapPoint({4, 0.5f}));
    EXPECT_FALSE(mirrored.OverlapPoint({5.5f, 0.5f}));
    EXPECT_EQ(mirrored.ClosestPoint({2, 0.5f}), Vector2(3, 0.5f));
}

TEST(Shape2DTest, EmptyAndDegenerateShapes) {
    const Shape2D none;
    EXPECT_TRUE(none.empty());
    EXPECT_FALSE(none.OverlapPoint(Vector2::zero()));
    // With no edge to move to, the query point comes back unchanged.
    EXPECT_EQ(none.ClosestPoint({1, 2}), Vector2(1, 2));
    // Two points enclose nothing, so the result is an empty shape rather than a line.
    const std::vector<Vector2> line = {{0, 0}, {1, 1}};
    EXPECT_TRUE(Shape2D::Polygon(line).empty());
    // Pieces that do not touch stay two polygons of one shape, and point tests must reach the
    // second as well as the first.
    const Shape2D apart = Shape2D::Union(Shape2D::Rectangle({0, 0}, {1, 1}), Shape2D::Rectangle({5, 0}, {1, 1}));
    EXPECT_EQ(apart.polygonCount(), 2);
    EXPECT_TRUE(apart.OverlapPoint({5, 0}));
}

}  // namespace
