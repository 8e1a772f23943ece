/*
 * Compares the easing functions with their formulas, at the ends of the range and beyond them.
 */
#include "game/core/CurveUtils.h"

#include <gtest/gtest.h>

namespace {

TEST(CurveUtilsTest, TheEaseCurveIsSmoothstepAndHoldsItsEnds) {
    for (float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.8f, 1.0f})
        EXPECT_NEAR(CurveUtils::EaseInOutZeroOne(t), 3 * t * t - 2 * t * t * t, 1e-5) << t;
    EXPECT_FLOAT_EQ(CurveUtils::EaseInOutZeroOne(-1), 0);
    EXPECT_FLOAT_EQ(CurveUtils::EaseInOutZeroOne(2), 1);
    EXPECT_FLOAT_EQ(CurveUtils::LINEAR_ZERO_ONE().Evaluate(0.3f), 0.3f);
    EXPECT_FLOAT_EQ(CurveUtils::LINEAR_ZERO_ONE().Evaluate(3.0f), 1.0f);
}

TEST(CurveUtilsTest, EaseInAndOutBlendTheLineAndTheCurve) {
    float t = 0.25f;
    float ease = 3 * t * t - 2 * t * t * t;
    // With t at 0.25 the curve gives 0.15625. Easing in weights it by t, giving about 0.2266;
    // easing out weights the line by t, giving about 0.1797.
    EXPECT_NEAR(CurveUtils::EaseInZeroOne(t), t + (ease - t) * t, 1e-5);
    EXPECT_NEAR(CurveUtils::EaseOutZeroOne(t), ease + (t - ease) * t, 1e-5);
    EXPECT_NEAR(CurveUtils::EaseInZeroOne(1), 1, 1e-6);
    EXPECT_NEAR(CurveUtils::EaseOutZeroOne(0), 0, 1e-6);
}

}  // namespace
