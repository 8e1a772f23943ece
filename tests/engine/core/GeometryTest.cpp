/*
 * These tests check rectangles, boxes, rays and planes against values worked out by hand. They pin
 * the boundary rules, which differ by type: a Rect excludes its maximum edges and does not overlap
 * a neighbour it merely touches, while a Bounds includes its faces and does intersect on contact.
 * Ray queries report the distance along a normalised direction. Vectors are printed through the
 * stream operators in MathExpect.h.
 */
#include <gtest/gtest.h>

#include "engine/core/Bounds.h"
#include "engine/core/Plane.h"
#include "engine/core/Ray.h"
#include "engine/core/Rect.h"
#include "tests/engine/core/MathExpect.h"

namespace engine {
namespace {

TEST(Rect, EdgesCentreAndSize) {
    // The arguments are x, y, width and height, so the maximum is (1 + 4, 2 + 6) = (5, 8).
    // MinMaxRect takes the two corners instead.
    Rect r(1, 2, 4, 6);
    EXPECT_EQ(r.xMin(), 1.0f);
    EXPECT_EQ(r.xMax(), 5.0f);
    EXPECT_EQ(r.yMin(), 2.0f);
    EXPECT_EQ(r.yMax(), 8.0f);
    EXPECT_EQ(r.center(), Vector2(3, 5));
    EXPECT_EQ(r.size(), Vector2(4, 6));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 5, 8), r);
    r.SetXMin(0);  // the right edge stays
    EXPECT_EQ(r.xMax(), 5.0f);
    EXPECT_EQ(r.width, 5.0f);
    // Moving the centre keeps the size, now 5 by 6, so the corners lie 2.5 and 3 away from the
    // origin.
    r.SetCenter({0, 0});
    EXPECT_EQ(r.min(), Vector2(-2.5f, -3));
    EXPECT_EQ(r.max(), Vector2(2.5f, 3));
}

TEST(Rect, ContainsIsInclusiveAtMinAndExclusiveAtMax) {
    const Rect r(0, 0, 10, 5);
    struct Case {
        Vector2 point;
        bool inside;
    };
    // {0, 0} is inside while x = 10 or y = 5 is not, so two rects sharing an edge never both claim
    // a point on it.
    const Case cases[] = {{{5, 2}, true},       {{0, 0}, true},         {{10, 2}, false}, {{5, 5}, false},
                          {{-0.01f, 2}, false}, {{9.99f, 4.99f}, true}, {{5, -1}, false}};
    for (const auto& c : cases) EXPECT_EQ(r.Contains(c.point), c.inside) << c.point;
    // A rect with negative size covers the same area as its normalised form.
    EXPECT_TRUE(Rect(10, 5, -10, -5).Contains({5, 2}));
    EXPECT_FALSE(Rect(10, 5, -10, -5).Contains({11, 2}));
}

TEST(Rect, OverlapsNeedsSharedArea) {
    const Rect a(0, 0, 4, 4);
    EXPECT_TRUE(a.Overlaps(Rect(2, 2, 4, 4)));
    EXPECT_TRUE(a.Overlaps(Rect(1, 1, 1, 1)));   // inside
    EXPECT_FALSE(a.Overlaps(Rect(4, 0, 2, 2)));  // touching edge
    EXPECT_FALSE(a.Overlaps(Rect(5, 5, 1, 1)));
    EXPECT_TRUE(Rect(2, 2, 4, 4).Overlaps(a));
}

TEST(Rect, NormalizedCoordinatesRoundTripAndClamp) {
    const Rect r(10, 20, 100, 50);
    // 10 + 0.5 * 100 = 60 and 20 + 0.5 * 50 = 45. The next line shows clamping: {2, -1} is treated
    // as {1, 0}, giving (110, 20).
    EXPECT_EQ(Rect::NormalizedToPoint(r, {0.5f, 0.5f}), Vector2(60, 45));
    EXPECT_EQ(Rect::NormalizedToPoint(r, {2, -1}), Vector2(110, 20));
    EXPECT_EQ(Rect::PointToNormalized(r, {35, 30}), Vector2(0.25f, 0.2f));
    EXPECT_EQ(Rect::PointToNormalized(r, {0, 1000}), Vector2(0, 1));
    // Zero width leaves nothing to divide by; that axis gives 0 while the other still works.
    EXPECT_EQ(Rect::PointToNormalized(Rect(0, 0, 0, 10), {5, 5}), Vector2(0, 0.5f));
}

TEST(Bounds, MinMaxSizeAndContains) {
    // The second argument is the full size, and extents holds half of it: {2, 4, 6} gives (1, 2,
    // 3) on each side of the centre.
    Bounds b({1, 2, 3}, {2, 4, 6});
    EXPECT_EQ(b.extents, Vector3(1, 2, 3));
    EXPECT_EQ(b.min(), Vector3(0, 0, 0));
    EXPECT_EQ(b.max(), Vector3(2, 4, 6));
    EXPECT_EQ(b.size(), Vector3(2, 4, 6));
    EXPECT_TRUE(b.Contains({1, 1, 1}));
    EXPECT_TRUE(b.Contains({2, 4, 6}));  // faces count
    EXPECT_FALSE(b.Contains({2.01f, 1, 1}));
    EXPECT_FALSE(b.Contains({1, 1, -0.01f}));
    b.SetMinMax({-1, -1, -1}, {3, 1, 1});
    // The centre is the midpoint, (-1 + 3) / 2 = 1 on x, and the extent is half the span, 4 / 2 =
    // 2.
    EXPECT_EQ(b.center, Vector3(1, 0, 0));
    EXPECT_EQ(b.extents, Vector3(2, 1, 1));
}

TEST(Bounds, EncapsulateAndExpandGrowTheBox) {
    Bounds b({0, 0, 0}, {2, 2, 2});
    b.Encapsulate(Vector3(3, 0, 0));
    EXPECT_EQ(b.min(), Vector3(-1, -1, -1));
    EXPECT_EQ(b.max(), Vector3(3, 1, 1));
    b.Encapsulate(Vector3(0, 0, 0));  // already inside: no change
    EXPECT_EQ(b.max(), Vector3(3, 1, 1));
    // This box spans y from -5.5 to -4.5, so only the lower y side of b has to move.
    b.Encapsulate(Bounds({0, -5, 0}, {1, 1, 1}));
    EXPECT_EQ(b.min(), Vector3(-1, -5.5f, -1));
    EXPECT_EQ(b.max(), Vector3(3, 1, 1));
    Bounds c({0, 0, 0}, {2, 2, 2});
    // The amount is added to the full size, so each face moves by half of it: 2 + 2 = 4, one unit
    // per side.
    c.Expand(2.0f);
    EXPECT_EQ(c.size(), Vector3(4, 4, 4));
    c.Expand(Vector3(0, 2, 0));
    EXPECT_EQ(c.size(), Vector3(4, 6, 4));
}

TEST(Bounds, IntersectsClosestPointAndDistance) {
    const Bounds b({0, 0, 0}, {2, 2, 2});
    EXPECT_TRUE(b.Intersects(Bounds({1.5f, 0, 0}, {1, 1, 1})));
    EXPECT_TRUE(b.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));  // touching
    EXPECT_FALSE(b.Intersects(Bounds({0, 3, 0}, {1, 1, 1})));
    // Each axis is clamped on its own: 5 to 1, -7 to -1, and 0.5 stays. A point inside is returned
    // unchanged.
    EXPECT_EQ(b.ClosestPoint({5, 0.5f, -7}), Vector3(1, 0.5f, -1));
    EXPECT_EQ(b.ClosestPoint({0.2f, 0.3f, 0.4f}), Vector3(0.2f, 0.3f, 0.4f));
    // The nearest point is (1, 1, 0), so the offsets are 3 and 4, and the result stays squared at
    // 25.
    EXPECT_FLOAT_EQ(b.SqrDistance({4, 5, 0}), 9.0f + 16.0f);
    EXPECT_FLOAT_EQ(b.SqrDistance({0.5f, 0, 0}), 0.0f);
}

TEST(Bounds, IntersectRayReportsEntryDistance) {
    const Bounds box({0, 0, 10}, {2, 2, 2});
    struct Case {
        Ray ray;
        bool hits;
        float distance;
    };
    // The box spans z from 9 to 11, so a ray from the origin enters after 9. The tripled direction
    // still gives 4, from x = -5 to x = -1. The diagonal ray covers 4 on each axis, sqrt(3 * 16) =
    // sqrt(48). A ray that starts inside reports 0.
    const Case cases[] = {
        {Ray({0, 0, 0}, Vector3::forward()), true, 9},
        {Ray({0, 0, 0}, Vector3::back()), false, 0},                   // box behind
        {Ray({0, 5, 0}, Vector3::forward()), false, 0},                // passes above
        {Ray({0, 0, 10}, Vector3::right()), true, 0},                  // starts inside
        {Ray({-5, 0, 10}, Vector3::right() * 3.0f), true, 4},          // direction is normalised
        {Ray({-5, -5, 5}, Vector3(1, 1, 1)), true, std::sqrt(48.0f)},  // through the corner (-1, -1, 9)
        {Ray({1, 0, 0}, Vector3::forward()), true, 9},                 // grazes the face x = 1
    };
    for (const auto& c : cases) {
        float distance = -1.0f;
        EXPECT_EQ(box.IntersectRay(c.ray, distance), c.hits) << c.ray.origin << " along " << c.ray.direction;
        // The distance is checked only for hits; for misses the table's 0 is a filler. The
        // overload without a distance must agree on the answer.
        if (c.hits) {
            EXPECT_NEAR(distance, c.distance, 1e-4f) << c.ray.origin << " along " << c.ray.direction;
        }
        EXPECT_EQ(box.IntersectRay(c.ray), c.hits);
    }
}

TEST(Ray, NormalisesDirectionAndWalksAlongIt) {
    Ray ray({1, 2, 3}, {0, 0, 10});
    EXPECT_EQ(ray.direction, Vector3::forward());
    EXPECT_EQ(ray.GetPoint(2.5f), Vector3(1, 2, 5.5f));
    EXPECT_EQ(Ray().direction, Vector3::forward());
}

TEST(Plane, DistanceAndSide) {
    // The normal is normalised, and distance is minus the dot product of normal and point: -(1 *
    // 2) = -2. A point's signed distance is its dot product with the normal plus that value, so y
    // = 7 gives 5.
    Plane ground(Vector3::up() * 3.0f, Vector3(0, 2, 0));
    EXPECT_EQ(ground.normal, Vector3::up());
    EXPECT_FLOAT_EQ(ground.distance, -2.0f);
    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({5, 7, 1}), 5.0f);
    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({0, 0, 0}), -2.0f);
    EXPECT_TRUE(ground.GetSide({0, 3, 0}));
    EXPECT_FALSE(ground.GetSide({0, 1, 0}));
    EXPECT_TRUE(ground.SameSide({0, 3, 0}, {9, 9, 9}));
    EXPECT_FALSE(ground.SameSide({0, 3, 0}, {0, 0, 0}));
    EXPECT_EQ(ground.ClosestPointOnPlane({4, 9, -1}), Vector3(4, 2, -1));
    Plane down = ground.flipped();
    EXPECT_EQ(down.normal, Vector3::down());
    EXPECT_FLOAT_EQ(down.GetDistanceToPoint({5, 7, 1}), -5.0f);
    ground.Flip();
    EXPECT_EQ(ground.normal, Vector3::down());
    // Flipping left the plane at y = 2 with its normal down. Translate moves the plane itself,
    // whichever way it faces, so it now passes through y = 3.
    ground.Translate({0, 1, 0});
    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({0, 3, 0}), 0.0f);
}

TEST(Plane, ThreePointsFaceTheSideThatSeesThemClockwise) {
    // Seen from the camera side (z < 0, looking along +z): origin, up, right is clockwise.
    Plane wall(Vector3(0, 0, 5), Vector3(0, 1, 5), Vector3(1, 0, 5));
    EXPECT_EQ(wall.normal, Vector3::back());
    EXPECT_FLOAT_EQ(wall.GetDistanceToPoint({0, 0, 0}), 5.0f);
    // Swapping the last two points reverses the winding and so the normal.
    Plane reversed(Vector3(0, 0, 5), Vector3(1, 0, 5), Vector3(0, 1, 5));
    EXPECT_EQ(reversed.normal, Vector3::forward());
}

TEST(Plane, RaycastFindsTheCrossingInFront) {
    const Plane wall(Vector3::back(), Vector3(0, 0, 5));
    float enter = 0.0f;
    EXPECT_TRUE(wall.Raycast(Ray({1, 1, 0}, Vector3::forward()), enter));
    EXPECT_FLOAT_EQ(enter, 5.0f);
    // The direction (0, 3, 4) normalises to (0, 0.6, 0.8), so reaching z = 5 takes 5 / 0.8 = 6.25.
    EXPECT_TRUE(wall.Raycast(Ray({0, 0, 0}, Vector3(0, 3, 4)), enter));
    EXPECT_NEAR(enter, 25.0f / 4.0f, 1e-4f);
    // A false result still writes enter: negative means the crossing lies behind the origin, and 0
    // means the ray is parallel. Callers can tell the two apart by its value.
    EXPECT_FALSE(wall.Raycast(Ray({0, 0, 0}, Vector3::back()), enter));
    EXPECT_FLOAT_EQ(enter, -5.0f);  // behind the origin
    EXPECT_FALSE(wall.Raycast(Ray({0, 0, 0}, Vector3::up()), enter));
    EXPECT_EQ(enter, 0.0f);  // parallel
}

}  // namespace
}  // namespace engine
