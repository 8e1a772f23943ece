/*
 * These tests pin scalar helpers by tables and short sequences: wrapping, angles, interpolation,
 * rounding, tolerant comparison and smoothing. Angles are in degrees and take the shorter way
 * round. Inputs at the edges get special attention, such as negative values, equal ends, exact
 * halves and zero. The smoothing tests call the function frame by frame and carry its velocity
 * from one call to the next.
 */
#include "engine/core/Mathf.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct AngleCase {
    float current, target, expected;
};

TEST(Mathf, DeltaAngleIsShortestSignedTurnInHalfOpenRange) {
    // Results lie in (-180, 180], so an exact half turn is +180 in either direction, as in 180 to
    // 0. One degree more flips the sign: 0 to 181 gives -179. Whole turns drop out, so 0 to 540 is
    // 180.
    const AngleCase cases[] = {
        {0, 90, 90},   {90, 0, -90},   {350, 10, 20},  {10, 350, -20},     {0, 180, 180},
        {180, 0, 180}, {0, -180, 180}, {0, 181, -179}, {-720, 45, 45},     {30, 30, 0},
        {0, 540, 180}, {-90, 90, 180}, {1080, -1, -1}, {0, 359.5f, -0.5f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.expected, 1e-3f)
            << "from " << c.current << " to " << c.target;
    }
}

TEST(Mathf, RepeatWrapsEveryInputIntoHalfOpenRange) {
    struct Case {
        float t, length, expected;
    };
    // Negative input wraps upwards: -1 with length 3 gives 2, where fmod would give -1. The length
    // itself maps to 0.
    const Case cases[] = {
        {0, 3, 0},  {2.5f, 3, 2.5f},  {3, 3, 0},      {7, 3, 1},       {-1, 3, 2},
        {-3, 3, 0}, {-4.5f, 3, 1.5f}, {370, 360, 10}, {-10, 360, 350},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.expected, 1e-4f)
            << "Repeat(" << c.t << ", " << c.length << ")";
    }
    // A tiny negative value must not round up to the length itself.
    float wrapped = Mathf::Repeat(-1e-8f, 360.0f);
    EXPECT_GE(wrapped, 0.0f);
    // Adding 360 to -1e-8 in float gives exactly 360, as neighbouring floats there are about 3e-5
    // apart, so a plain wrap would break the half-open range.
    EXPECT_LT(wrapped, 360.0f);
}

TEST(Mathf, PingPongBouncesBetweenZeroAndLength) {
    struct Case {
        float t, expected;
    };
    // With length 2 the pattern repeats every 4: 3 is on the way back at 1, and 5 is on the way up
    // again at 1. Negative input mirrors positive input.
    const Case cases[] = {{0, 0}, {1, 1},  {2, 2},  {3, 1},  {4, 0},
                          {5, 1}, {-1, 1}, {-2, 2}, {-3, 1}, {2.5f, 1.5f}};
    for (const auto& c : cases) EXPECT_NEAR(Mathf::PingPong(c.t, 2.0f), c.expected, 1e-5f) << "t = " << c.t;
}

TEST(Mathf, InverseLerpClampsAndHandlesEqualEnds) {
    struct Case {
        float a, b, value, clamped, unclamped;
    };
    // Ends may be reversed: (2.5 - 10) / (0 - 10) = 0.75. Equal ends would divide by zero, and
    // both versions return 0 whatever the value.
    const Case cases[] = {
        {0, 10, 5, 0.5f, 0.5f},   {0, 10, -5, 0, -0.5f}, {0, 10, 20, 1, 2}, {10, 0, 2.5f, 0.75f, 0.75f},
        {-4, -2, -3, 0.5f, 0.5f}, {-4, -2, -6, 0, -1},   {3, 3, 3, 0, 0},   {3, 3, 100, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::InverseLerp(c.a, c.b, c.value), c.clamped)
            << c.a << ".." << c.b << " at " << c.value;
        EXPECT_FLOAT_EQ(Mathf::InverseLerpUnclamped(c.a, c.b, c.value), c.unclamped)
            << c.a << ".." << c.b << " at " << c.value;
    }
}

TEST(Mathf, LerpClampsAndLerpUnclampedExtrapolates) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, 0.25f), 2.5f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, -1), 2);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, 3), 4);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2, 4, 3), 8);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2, 4, -1), 0);
}

TEST(Mathf, LerpAngleTakesTheShortWayRound) {
    // The turn from 350 to 10 is +20, so halfway is 360. LerpAngle does not promise a wrapped
    // result, hence the Repeat.
    EXPECT_NEAR(Mathf::Repeat(Mathf::LerpAngle(350, 10, 0.5f), 360), 0, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(10, 350, 0.25f), 5, 1e-4f);
    // t = 2 is clamped to 1, so the angle stops at the target.
    EXPECT_NEAR(Mathf::LerpAngle(0, 90, 2), 90, 1e-4f);
}

TEST(Mathf, MoveTowardsStepsWithoutOvershooting) {
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, -10, 3), -3);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(5, 5, 3), 5);
}

TEST(Mathf, MoveTowardsAngleCrossesZeroTheShortWay) {
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 5), 355, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(10, 350, 5), 5, 1e-4f);
    // The step of 50 exceeds the 20 degrees left, so the result is the target as passed in, 10 and
    // not 370.
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 50), 10, 1e-4f);
}

TEST(Mathf, SignOfZeroIsPositive) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // Negative zero compares equal to zero, so it counts as positive too.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-2.0f), -1.0f);
    EXPECT_EQ(Mathf::Sign(3.0f), 1.0f);
}

TEST(Mathf, RoundingSendsHalvesToTheEvenNeighbour) {
    struct Case {
        float f;
        int rounded;
    };
    // Ties go to the even neighbour, so 1.5 and 2.5 both give 2. Rounding half up would fail on
    // 0.5 and 2.5.
    const Case cases[] = {{0.5f, 0},   {1.5f, 2},   {2.5f, 2}, {3.5f, 4}, {-0.5f, 0},
                          {-1.5f, -2}, {-2.5f, -2}, {2.4f, 2}, {2.6f, 3}, {-2.6f, -3}};
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.f), c.rounded) << c.f;
        EXPECT_EQ(Mathf::Round(c.f), static_cast<float>(c.rounded)) << c.f;
    }
    EXPECT_EQ(Mathf::FloorToInt(-1.5f), -2);
    EXPECT_EQ(Mathf::CeilToInt(-1.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(1.2f), 2);
}

TEST(Mathf, ApproximatelyUsesARelativeTolerance) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.0001f));
    // The allowed gap grows with the values: 0.5 at a million is 5e-7 of the value and passes,
    // while 5 is 5e-6 and does not. Near zero almost nothing is allowed, so 1e-6 differs from 0.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Mathf::Approximately(1e6f, 1e6f + 5.0f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-6f));
}

TEST(Mathf, ClampKeepsValuesInside) {
    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::Clamp(-5.0f, 0.0f, 3.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp(7, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp01(0.25f), 0.25f);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
}

TEST(Mathf, SmoothStepEasesAndClamps) {
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0), 0);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 1), 10);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 2), 10);
    // A straight line would be at exactly 1.0 here.
    EXPECT_LT(Mathf::SmoothStep(0, 10, 0.1f), 1.0f);  // slower than linear at the start
}

TEST(Mathf, SmoothDampSettlesOnTargetWithoutOvershooting) {
    float value = 0.0f, velocity = 0.0f;
    float previous = value;
    for (int frame = 0; frame < 120; ++frame) {
        // velocity is both read and updated, so it must persist between frames. 120 steps of 1/60
        // make two seconds, well beyond the smoothing time of 0.3.
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        ASSERT_LE(value, 10.0f) << "frame " << frame;
        // Together with the upper limit this requires a steady approach: the value may never pass
        // 10 or move back.
        ASSERT_GE(value, previous) << "frame " << frame;
        previous = value;
    }
    EXPECT_NEAR(value, 10.0f, 0.01f);
}

TEST(Mathf, SmoothDampRespectsMaxSpeed) {
    float value = 0.0f, velocity = 0.0f;
    const float dt = 0.1f;
    for (int frame = 0; frame < 10; ++frame) {
        float before = value;
        value = Mathf::SmoothDamp(value, 100.0f, velocity, 0.1f, 5.0f, dt);
        // At speed 5 and dt 0.1 a frame may move 0.5 at most, so the distant target stays out of
        // reach. The check after the loop makes sure the value moves at all.
        EXPECT_LE((value - before) / dt, 5.0f + 1e-3f) << "frame " << frame;
    }
    EXPECT_GT(value, 1.0f);
}

TEST(Mathf, PowerOfTwoHelpers) {
    EXPECT_TRUE(Mathf::IsPowerOfTwo(64));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(0));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(12));
    // Rounds up, keeps exact powers, and gives 1 for 0, the smallest power of two.
    EXPECT_EQ(Mathf::NextPowerOfTwo(12), 16);
    EXPECT_EQ(Mathf::NextPowerOfTwo(16), 16);
    EXPECT_EQ(Mathf::NextPowerOfTwo(0), 1);
}

}  // namespace
}  // namespace engine
