// The way-point polyline: its length, nearest points with their distance along it, and
// its points in world space.
#include "game/world/geometry/WayPointPath.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vector2;
using engine::Vector3;

class WayPointPathTest : public testing_support::TestWorld {
protected:
    // Gives the points to a path on a new object, so one test can hold several paths. The points
    // are in the path's local space.
    WayPointPath* MakePath(std::vector<Vector3> points) {
        auto* path = engine::GameObject::Create("Path")->AddComponent<WayPointPath>();
        path->points = std::move(points);
        return path;
    }
};

// The length is the expected distance along the path from its first point, not the distance from
// the query to the path.
struct NearestCase {
    const char* name;
    Vector2 query;
    Vector2 point;
    float length;
};

TEST_F(WayPointPathTest, TheNearestPointCarriesItsDistanceAlongThePath) {
    // A U: up 2, right 4, down 2; length 8.
    WayPointPath* path = MakePath({{0, 0, 0}, {0, 2, 0}, {4, 2, 0}, {4, 0, 0}});
    EXPECT_FLOAT_EQ(path->GetLength(), 8.0f);
    const NearestCase cases[] = {
        {"on the first leg", {-1, 1}, {0, 1}, 1.0f},
        {"above the top", {1, 5}, {1, 2}, 3.0f},
        {"inside the U, nearest the right leg", {3.5f, 0.5f}, {4, 0.5f}, 7.5f},
        {"beyond the last point", {4, -3}, {4, 0}, 8.0f},
        {"before the first point", {0, -1}, {0, 0}, 0.0f},
        {"equally near two legs: the earlier", {2, 0}, {0, 0}, 0.0f},
        {"on a corner", {0, 2}, {0, 2}, 2.0f},
    };
    for (const NearestCase& c : cases) {
        SCOPED_TRACE(c.name);
        // For (3.5, 0.5) the right leg is nearest, and the length is 2 + 4 + 1.5 = 7.5. The query
        // (2, 0) is 2 away from the first leg and from the last, so keeping the later one would
        // give 8 instead of 0.
        const PathPoint nearest = path->GetNearestPathPoint(c.query);
        EXPECT_NEAR(nearest.point.x, c.point.x, 1e-5f);
        EXPECT_NEAR(nearest.point.y, c.point.y, 1e-5f);
        EXPECT_NEAR(nearest.commulativeLength, c.length, 1e-5f);
    }
}

TEST_F(WayPointPathTest, RepeatedPointsAndShortPathsGiveNumbers) {
    // The first segment has no length: it adds nothing to the distance, and projecting onto it
    // must not divide by zero.
    WayPointPath* repeated = MakePath({{0, 0, 0}, {0, 0, 0}, {3, 0, 0}});
    const PathPoint p = repeated->GetNearestPathPoint({2, 1});
    EXPECT_NEAR(p.point.x, 2.0f, 1e-5f);
    EXPECT_NEAR(p.commulativeLength, 2.0f, 1e-5f);
    EXPECT_FLOAT_EQ(repeated->GetLength(), 3.0f);

    WayPointPath* single = MakePath({{1, 1, 0}});
    // One point makes no segment to project onto, so the point itself is the answer at distance 0.
    EXPECT_EQ(single->GetNearestPathPoint({5, 5}).point, Vector2(1, 1));
    EXPECT_EQ(single->GetNearestPathPoint({5, 5}).commulativeLength, 0.0f);
    EXPECT_EQ(single->GetLength(), 0.0f);
    EXPECT_EQ(MakePath({})->GetNearestPathPoint({5, 5}).commulativeLength, 0.0f);
}

TEST_F(WayPointPathTest, TheNearestPointOnASegmentIsClampedToIt) {
    // The projection is a fraction of the segment: 8 / 16 = 0.5 gives (2, 0). The next two queries
    // give -0.5 and 2.25, which are held to 0 and 1.
    EXPECT_EQ(WayPointPath::GetNearestPointOnLine({0, 0}, {4, 0}, {2, 3}), Vector2(2, 0));
    EXPECT_EQ(WayPointPath::GetNearestPointOnLine({0, 0}, {4, 0}, {-2, 3}), Vector2(0, 0));
    EXPECT_EQ(WayPointPath::GetNearestPointOnLine({0, 0}, {4, 0}, {9, -1}), Vector2(4, 0));
    const Vector2 degenerate = WayPointPath::GetNearestPointOnLine({1, 1}, {1, 1}, {9, 9});
    EXPECT_EQ(degenerate, Vector2(1, 1));
}

TEST_F(WayPointPathTest, WorldPointsFollowTheTransformAndIgnoreDepth) {
    WayPointPath* path = MakePath({{1, 0, 5}, {1, 2, 0}});
    path->transform()->SetPosition({10, 20, 3});
    path->transform()->SetLocalScale({2, 2, 2});
    // Scale comes before position: (1, 0) * 2 + (10, 20) = (12, 20). The depths of the point and
    // of the object are dropped.
    EXPECT_EQ(path->GetWorldPoint(0), Vector2(12, 20));
    EXPECT_EQ(path->GetWorldPoint(1), Vector2(12, 24));
    EXPECT_EQ(path->GetWorldPoint(7), Vector2(10, 20)) << "outside the points: the path's own place";
    // The length stays 2 although the world points are 4 apart, so it must not be mixed with world
    // distances on a scaled path.
    EXPECT_FLOAT_EQ(path->GetLength(), 2.0f) << "in the path's own units";
}

TEST_F(WayPointPathTest, ADistanceAlongThePathGivesItsPoint) {
    // An L: right 3, up 4; length 7.
    WayPointPath* path = MakePath({{0, 0, 2}, {3, 0, 0}, {3, 4, 0}});
    struct Case {
        const char* name;
        float distance;
        Vector3 point;
    };
    const Case cases[] = {
        {"the start", 0.0f, {0, 0, 0}},
        {"inside the first segment", 1.5f, {1.5f, 0, 0}},
        {"the corner", 3.0f, {3, 0, 0}},
        {"inside the second segment", 5.0f, {3, 2, 0}},
        {"the end", 7.0f, {3, 4, 0}},
        {"past the end: the last point", 12.0f, {3, 4, 0}},
        {"negative: back along the first segment", -2.0f, {-2, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The distance is used up segment by segment: 5 leaves 2 after the first 3, which is half
        // of the second segment, so the point is (3, 2). The two ends differ: too large a distance
        // stops at the last point, while a negative one runs on backwards beyond the first.
        const Vector3 p = path->RelativePosToPoint(c.distance);
        EXPECT_NEAR(p.x, c.point.x, 1e-5f);
        EXPECT_NEAR(p.y, c.point.y, 1e-5f);
        EXPECT_EQ(p.z, 0.0f);
    }
    EXPECT_EQ(MakePath({{2, 1, 0}})->RelativePosToPoint(5.0f), Vector3(2, 1, 0));
    EXPECT_EQ(MakePath({})->RelativePosToPoint(1.0f), Vector3::zero());
    // Distance 0 falls on the segment without length, where the fraction would be 0 / 0.
    const Vector3 repeated = MakePath({{1, 1, 0}, {1, 1, 0}, {4, 1, 0}})->RelativePosToPoint(0.0f);
    EXPECT_EQ(repeated, Vector3(1, 1, 0)) << "a segment of no length gives its point, not NaN";
}

TEST_F(WayPointPathTest, TheNearestWayPointIsTheFirstOfEquallyNearOnes) {
    WayPointPath* path = MakePath({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 0, 0}});
    // This picks among the way points themselves, not places on the segments: (3, 1) gives the
    // corner (4, 0), although (3, 0) on the first segment is nearer.
    EXPECT_EQ(path->GetNearestPoint({3, 1}), Vector2(4, 0));
    EXPECT_EQ(path->GetNearestPoint({4, 3}), Vector2(4, 4));
    EXPECT_EQ(path->GetNearestPoint({2, -1}), Vector2(0, 0)) << "as near as (4, 0): the first wins";
    EXPECT_EQ(MakePath({})->GetNearestPoint({2, 2}), Vector2::zero());
}

}  // namespace
