/*
 * Checks cubic and quadratic curve points against hand-worked values, including t outside 0 to 1,
 * which must give an end point.
 */
#include "game/world/geometry/Bezier.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector3;

TEST(BezierTest, CubicTable) {
    const Vector3 a{0, 0, 0}, b{0, 1, 0}, c{1, 1, 0}, d{1, 0, 0};
    struct Case {
        float t;
        Vector3 expected;
    };
    // At t = 0.5 the weights are 1/8, 3/8, 3/8, 1/8, so y = 3/8 + 3/8 = 0.75.
    for (Case k : {Case{-1, a}, Case{0, a}, Case{0.5f, {0.5f, 0.75f, 0}}, Case{1, d}, Case{2, d}}) {
        const Vector3 p = Bezier::Cubic(a, b, c, d, k.t);
        EXPECT_NEAR(p.x, k.expected.x, 1e-6f) << k.t;
        EXPECT_NEAR(p.y, k.expected.y, 1e-6f) << k.t;
    }
}

TEST(BezierTest, QuadraticClampsAndInterpolates) {
    EXPECT_EQ(Bezier::Quadratic({0, 0, 0}, {1, 2, 0}, {2, 0, 0}, 0.5f), Vector3(1, 1, 0));
    EXPECT_EQ(Bezier::Quadratic({0, 0, 0}, {1, 2, 0}, {2, 0, 0}, 5.0f), Vector3(2, 0, 0));
}

}  // namespace
