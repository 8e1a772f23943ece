/*
 * Checks a four-cornered shape: its centre, point containment, widths, bounding rectangle and the
 * crossing of a segment with its edges. Most cases use the shared unit square, and a trapezoid
 * covers what a square would hide, such as slanted sides.
 */
#include "game/world/geometry/Quadrangle.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector2;

// Corners are given as bottom left, bottom right, top left, top right. That is not the order round
// the outline, so swapping the last two would cross the sides.
const Quadrangle kUnit({0, 0}, {1, 0}, {0, 1}, {1, 1});

TEST(QuadrangleTest, CentreIsTheMeanOfTheCorners) {
    EXPECT_EQ(kUnit.center, Vector2(0.5f, 0.5f));
    // A centre passed in is kept as given and not worked out from the corners.
    const Quadrangle given({0, 0}, {1, 0}, {0, 1}, {1, 1}, {9, 9});
    EXPECT_EQ(given.center, Vector2(9, 9));
    EXPECT_EQ(Quadrangle::Zero.topRight, Vector2::zero());
}

TEST(QuadrangleTest, ContainsPointTable) {
    struct Case {
        Vector2 point;
        bool inside;
    };
    // A trapezoid as a perspective camera sees the plane: wider at the top.
    const Quadrangle trapezoid({-1, 0}, {1, 0}, {-2, 2}, {2, 2});
    for (Case c : {Case{{0.1f, 0.5f}, true}, Case{{0.5f, 0.9f}, true}, Case{{1.5f, 0.5f}, false},
                   Case{{-0.5f, 0.5f}, false}, Case{{0.5f, 1.5f}, false}})
        EXPECT_EQ(kUnit.ContainsPoint(c.point), c.inside) << c.point.x << "," << c.point.y;
    // At height y the right side is at x = 1 + y / 2. So x = 1.6 is inside at y = 1.8, where the
    // side is at 1.9, but outside at y = 0.2, where it is at 1.1.
    for (Case c :
         {Case{{1.6f, 1.8f}, true}, Case{{1.6f, 0.2f}, false}, Case{{0, 1}, true}, Case{{0, 2.1f}, false}})
        EXPECT_EQ(trapezoid.ContainsPoint(c.point), c.inside) << c.point.x << "," << c.point.y;
}

TEST(QuadrangleTest, EmptyPolygonContainsNothing) {
    EXPECT_FALSE(Quadrangle::IsPointInPolygon4({0, 0}, {}));
}

TEST(QuadrangleTest, WidthsAndMaxRect) {
    const Quadrangle trapezoid({-1, 0}, {1, 0}, {-2, 2}, {2, 2});
    EXPECT_FLOAT_EQ(trapezoid.BottomWidth(), 2.0f);
    EXPECT_FLOAT_EQ(trapezoid.TopWidth(), 4.0f);
    const engine::Rect unit = kUnit.GetMaxRect();
    EXPECT_EQ(unit.x, 0.0f);
    EXPECT_EQ(unit.y, 0.0f);
    EXPECT_EQ(unit.width, 1.0f);
    EXPECT_EQ(unit.height, 1.0f);
    const engine::Rect r = trapezoid.GetMaxRect();
    EXPECT_EQ(r.x, -2.0f);
    EXPECT_EQ(r.width, 4.0f);
    EXPECT_EQ(r.height, 2.0f);
}

TEST(QuadrangleTest, SegmentIntersectionReportsTheFirstEdgeCrossed) {
    struct Case {
        Vector2 far;
        bool hit;
        Vector2 expected;
    };
    const Case cases[] = {
        {{-10, 0.5f}, true, {0, 0.5f}},  // left
        {{0.5f, 10}, true, {0.5f, 1}},   // top
        {{10, 0.5f}, true, {1, 0.5f}},   // right
        {{0.5f, -10}, true, {0.5f, 0}},  // bottom
        {{0.6f, 0.6f}, false, {0, 0}},   // stays inside
    };
    for (const Case& c : cases) {
        // Starting from (7, 7) shows that a miss overwrites the output with zero.
        Vector2 at{7, 7};
        EXPECT_EQ(kUnit.LineSegmentsIntersection(kUnit.center, c.far, at), c.hit);
        EXPECT_NEAR(at.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(at.y, c.expected.y, 1e-5f);
    }
    // A segment crossing both the left and the top edge: the left one is tested first.
    Vector2 at;
    // The segment climbs 0.75 per unit of x, so it meets the left edge at y = 0.2 + 0.75 = 0.95
    // before it reaches the top.
    EXPECT_TRUE(kUnit.LineSegmentsIntersection({-1, 0.2f}, {0.6f, 1.4f}, at));
    EXPECT_NEAR(at.x, 0.0f, 1e-5f);
    EXPECT_NEAR(at.y, 0.95f, 1e-5f);
}

}  // namespace
