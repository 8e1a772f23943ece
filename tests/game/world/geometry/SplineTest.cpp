#include "game/world/geometry/Spline.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/runtime/GameObject.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vector3;

class SplineTest : public testing_support::TestWorld {
protected:
    Spline* Make(std::vector<SplinePoint> points, float step = 0.5f) {
        auto* s = engine::GameObject::Create("Spline")->AddComponent<Spline>();
        s->SplinePoints() = std::move(points);
        s->step = step;
        return s;
    }
};

TEST_F(SplineTest, LinearPointsSampleEvenlyInTheParameter) {
    Spline* s = Make({SplinePoint(Vector3{0, 0, 0}), SplinePoint(Vector3{1.2f, 0, 0})});
    const auto& p = s->Points();
    ASSERT_EQ(p.size(), 4u);  // (int)(1.2 / 0.5) + 1 = 3 samples plus the end
    // t = 1/3 and 2/3 of the curve parameter; with both handles on the points the cubic
    // eases in and out along the straight segment: x = 1.2 (3t^2 - 2t^3).
    EXPECT_NEAR(p[1].x, 1.2f * 7.0f / 27.0f, 1e-5f);
    EXPECT_NEAR(p[2].x, 1.2f * 20.0f / 27.0f, 1e-5f);
    for (const Vector3& q : p) EXPECT_EQ(q.y, 0.0f);
    EXPECT_EQ(p[3], Vector3(1.2f, 0, 0));
    EXPECT_NEAR(s->GetLength(), 1.2f, 1e-5f);
}

TEST_F(SplineTest, SmoothPointBendsThroughItWithAHorizontalTangent) {
    Spline* s = Make({SplinePoint(Vector3{-2, 0, 0}),
                      SplinePoint({0, 1, 0}, SplinePointType::Smooth, {-1, 0, 0}, {1, 0, 0}),
                      SplinePoint(Vector3{2, 0, 0})},
                     0.1f);
    const auto& p = s->Points();
    size_t top = 0;
    for (size_t i = 0; i < p.size(); ++i)
        if (p[i] == Vector3(0, 1, 0)) top = i;
    ASSERT_GT(top, 0u);
    // Neighbours on both sides lie lower and almost level with it.
    EXPECT_LT(p[top - 1].y, 1.0f);
    EXPECT_LT(p[top + 1].y, 1.0f);
    EXPECT_LT(std::abs((p[top + 1].y - p[top].y) / (p[top + 1].x - p[top].x)), 0.2f);
    EXPECT_LT(std::abs((p[top].y - p[top - 1].y) / (p[top].x - p[top - 1].x)), 0.2f);
}

TEST_F(SplineTest, NearestPointOnTwoSamplesProjectsOntoTheSegment) {
    Spline* s = Make({SplinePoint(Vector3{0, 0, 0}), SplinePoint(Vector3{0.4f, 0, 0})});
    ASSERT_EQ(s->Points().size(), 2u);
    int index = -1;
    float dist = 0;
    const Vector3 p = s->GetNearestPoint({0.1f, 2, 0}, index, dist);
    EXPECT_EQ(index, 0);
    EXPECT_NEAR(p.x, 0.1f, 1e-6f);
    EXPECT_NEAR(dist, 2.0f, 1e-6f);
}

TEST_F(SplineTest, DegenerateInputsGiveDefinedResults) {
    // A zero step would ask for endless samples: each segment gives one.
    Spline* zeroStep = Make({SplinePoint(Vector3{0, 0, 0}), SplinePoint(Vector3{1, 0, 0})}, 0.0f);
    EXPECT_EQ(zeroStep->Points().size(), 2u);
    EXPECT_TRUE(Make({})->Points().empty());
    // Two control points in one place: a segment of no length projects onto its start.
    Spline* same = Make({SplinePoint(Vector3{1, 1, 0}), SplinePoint(Vector3{1, 1, 0})});
    int index = -1;
    float dist = 0;
    const Vector3 p = same->GetNearestPoint({4, 5, 0}, index, dist);
    EXPECT_EQ(p, Vector3(1, 1, 0));
    EXPECT_NEAR(dist, 5.0f, 1e-5f);
}

TEST(SplineLineTest, NearestPointOnLineTable) {
    struct Case {
        Vector3 point, expected;
    };
    const Vector3 o{0, 0, 0}, e{2, 0, 0};
    for (Case c : {Case{{1, 3, 0}, {1, 0, 0}}, Case{{-5, 1, 0}, o}, Case{{9, -1, 0}, e}})
        EXPECT_EQ(Spline::GetNearestPointOnLine(o, e, c.point), c.expected);
    EXPECT_EQ(Spline::GetNearestPointOnLine(e, e, {0, 7, 0}), e) << "zero-length segment";
}

TEST(SplineLineTest, ClosestPointsOnTwoLines) {
    Vector3 p1, p2;
    Spline::ClosestPointsOnTwoLines(p1, p2, {0, 0, 0}, {1, 0, 0}, {3, -1, 1}, {0, 1, 0});
    EXPECT_EQ(p1, Vector3(3, 0, 0));
    EXPECT_EQ(p2, Vector3(3, 0, 1));
    // Parallel lines keep the line points.
    Spline::ClosestPointsOnTwoLines(p1, p2, {0, 0, 0}, {1, 0, 0}, {0, 2, 0}, {2, 0, 0});
    EXPECT_EQ(p1, Vector3(0, 0, 0));
    EXPECT_EQ(p2, Vector3(0, 2, 0));
}

}  // namespace
