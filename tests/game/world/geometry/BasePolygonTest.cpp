/*
 * Checks the nearest-point query on a closed outline. Each test attaches a BasePolygon to a new
 * object, fills Points() and reads back the projected point, the index of the edge it lies on and
 * the distance. Edge i starts at point i, and the last edge runs back to point 0.
 */
#include "game/world/geometry/BasePolygon.h"

#include <gtest/gtest.h>

#include "engine/runtime/GameObject.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vector3;

class BasePolygonTest : public testing_support::TestWorld {};

TEST_F(BasePolygonTest, NearestPointTableIncludesTheClosingEdge) {
    auto* poly = engine::GameObject::Create("Outline")->AddComponent<BasePolygon>();
    poly->Points() = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    struct Case {
        Vector3 query, expected;
        int index;
        float dist;
    };
    const Case cases[] = {
        {{1, -1, 0}, {1, 0, 0}, 0, 1},
        {{3, 1, 0}, {2, 1, 0}, 1, 1},
        {{1, 2.5f, 0}, {1, 2, 0}, 2, 0.5f},
        {{-1, 1, 0}, {0, 1, 0}, 3, 1},          // the closing edge, last point to first
        {{-1, 1, 2}, {0, 1, 0}, 3, 2.236068f},  // the query keeps its z
    };
    for (const Case& c : cases) {
        int index = -1;
        float dist = 0;
        const Vector3 p = poly->GetNearestPoint(c.query, index, dist);
        EXPECT_EQ(p, c.expected);
        EXPECT_EQ(index, c.index);
        EXPECT_NEAR(dist, c.dist, 1e-5f);
    }
}

TEST_F(BasePolygonTest, RepeatedPointsDoNotPoisonTheResult) {
    auto* poly = engine::GameObject::Create("Outline")->AddComponent<BasePolygon>();
    // Edge 0 joins two equal points, so projecting onto it would divide by a zero length. The
    // closing edge is as near as edge 1, so index 1 also shows that the earlier edge wins a tie.
    poly->Points() = {{0, 0}, {0, 0}, {1, 0}};
    int index = -1;
    float dist = 0;
    const Vector3 p = poly->GetNearestPoint({0.5f, 1, 0}, index, dist);
    EXPECT_EQ(p, Vector3(0.5f, 0, 0));
    EXPECT_EQ(index, 1);
    EXPECT_NEAR(dist, 1.0f, 1e-6f);
}

}  // namespace
