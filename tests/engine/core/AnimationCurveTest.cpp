/*
 * Evaluates keyframe curves at chosen times and compares them with values worked out by hand.
 * Between two keys the curve is a Hermite cubic shaped by the left key's out tangent and the right
 * key's in tangent; outside the keys it holds the end values. The editing tests then check that
 * adding, moving and removing keys keeps them ordered by time, and that the returned index tells
 * where a key ended up, or -1 when its time is taken.
 */
#include "engine/core/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Mathf.h"

namespace engine {
namespace {

TEST(AnimationCurve, EmptyAndSingleKeyCurves) {
    AnimationCurve empty;
    EXPECT_EQ(empty.Evaluate(0.5f), 0.0f);
    EXPECT_EQ(empty.length(), 0);
    EXPECT_EQ(empty.LastKeyTime(), 0.0f);
    AnimationCurve single({Keyframe(2.0f, 7.0f)});
    EXPECT_EQ(single.Evaluate(-10.0f), 7.0f);
    EXPECT_EQ(single.Evaluate(2.0f), 7.0f);
    EXPECT_EQ(single.Evaluate(10.0f), 7.0f);
}

TEST(AnimationCurve, HoldsTheEndValuesOutsideTheKeys) {
    AnimationCurve curve({Keyframe(1, 10, 5, 5), Keyframe(3, 20, 5, 5)});
    EXPECT_EQ(curve.Evaluate(-100), 10.0f);
    EXPECT_EQ(curve.Evaluate(1), 10.0f);
    EXPECT_EQ(curve.Evaluate(3), 20.0f);
    EXPECT_EQ(curve.Evaluate(4), 20.0f);
    // NaN compares false with everything, so range checks alone don't catch it; the curve must
    // answer with the first key's value.
    EXPECT_EQ(curve.Evaluate(std::nanf("")), 10.0f);
    EXPECT_EQ(curve.LastKeyTime(), 3.0f);
    EXPECT_EQ(curve.FirstKeyTime(), 1.0f);
}

TEST(AnimationCurve, MatchingTangentsMakeAStraightLine) {
    // Tangents equal to the slope of the chord: the Hermite cubic degenerates to the line itself.
    AnimationCurve curve({Keyframe(0, 0, 2, 2), Keyframe(2, 4, 2, 2), Keyframe(5, 10, 2, 2)});
    // A step of 0.25 is exact in binary, so the loop really reaches 5.0 and tests the last key
    // too.
    for (float t = 0.0f; t <= 5.0f; t += 0.25f)
        EXPECT_NEAR(curve.Evaluate(t), 2.0f * t, 1e-5f) << "t = " << t;
    // The slope is (-5 - 3) / (5 - 1) = -2, which is the factor in the expected line below.
    AnimationCurve line = AnimationCurve::Linear(1, 3, 5, -5);
    const float times[] = {1, 1.5f, 2, 3, 4.5f, 5};
    for (float t : times) EXPECT_NEAR(line.Evaluate(t), 3.0f - 2.0f * (t - 1.0f), 1e-5f) << "t = " << t;
}

TEST(AnimationCurve, TangentsAreScaledByTheSegmentDuration) {
    // Flat ends over a 4 second segment: the value at the quarter point is SmoothStep's.
    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 4, 8);
    // At a quarter of the segment the weight is 3/16 - 2/64 = 0.15625, and 8 times that is 1.25.
    EXPECT_NEAR(ease.Evaluate(1), 8.0f * (3 * 0.0625f - 2 * 0.015625f), 1e-5f);
    EXPECT_NEAR(ease.Evaluate(2), 4.0f, 1e-5f);
    EXPECT_NEAR(ease.Evaluate(3), Mathf::SmoothStep(0, 8, 0.75f), 1e-5f);
    // A steep out tangent overshoots early in a long segment: the slope at the start is the tangent.
    AnimationCurve steep({Keyframe(0, 0, 0, 10), Keyframe(10, 0, 0, 0)});
    // The value over the elapsed time approximates the starting slope. Without scaling by the 10
    // second duration it would come out near 1 instead of 10.
    EXPECT_NEAR(steep.Evaluate(0.01f) / 0.01f, 10.0f, 0.2f);
}

TEST(AnimationCurve, InfiniteTangentHoldsTheLeftValue) {
    const float inf = Mathf::Infinity;
    AnimationCurve steps({Keyframe(0, 1, 0, inf), Keyframe(1, 5, inf, inf), Keyframe(2, 9, 0, 0)});
    EXPECT_EQ(steps.Evaluate(0.0f), 1.0f);
    EXPECT_EQ(steps.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(steps.Evaluate(1.0f), 5.0f);
    EXPECT_EQ(steps.Evaluate(1.5f), 5.0f);
    EXPECT_EQ(steps.Evaluate(2.0f), 9.0f);
    // An infinite in tangent on the right key steps too.
    AnimationCurve lateStep({Keyframe(0, 1, 0, 0), Keyframe(1, 5, -inf, 0)});
    EXPECT_EQ(lateStep.Evaluate(0.5f), 1.0f);
}

TEST(AnimationCurve, KeysStaySortedAndUniqueInTime) {
    AnimationCurve curve({Keyframe(2, 20), Keyframe(0, 0)});
    EXPECT_EQ(curve[0].time, 0.0f);
    EXPECT_EQ(curve.AddKey(Keyframe(1, 10)), 1);
    EXPECT_EQ(curve.AddKey(Keyframe(1, 99)), -1);
    EXPECT_EQ(curve.AddKey(Keyframe(3, 30)), 3);
    EXPECT_EQ(curve.length(), 4);
    EXPECT_EQ(curve.keys()[1].value, 10.0f);
    // Moving the key at time 0 to 2.5 leaves times 1, 2, 2.5 and 3, so its new index is 2 and the
    // key at time 1 becomes the first.
    EXPECT_EQ(curve.MoveKey(0, Keyframe(2.5f, 25)), 2);
    EXPECT_EQ(curve[0].time, 1.0f);
    EXPECT_EQ(curve.MoveKey(0, Keyframe(3, 0)), -1);  // clashes: the key stays as it was
    EXPECT_EQ(curve[0].time, 1.0f);
    EXPECT_EQ(curve.length(), 4);
    curve.RemoveKey(0);
    EXPECT_EQ(curve.length(), 3);
    EXPECT_EQ(curve.LastKeyTime(), 3.0f);
}

TEST(AnimationCurve, AddKeyByValueGivesASmoothTangent) {
    AnimationCurve curve({Keyframe(0, 0), Keyframe(2, 4)});
    int index = curve.AddKey(1, 2);
    ASSERT_EQ(index, 1);
    // The new key lies on the line from (0, 0) to (2, 4). The slope is 2 on both sides, so both
    // tangents are 2.
    EXPECT_FLOAT_EQ(curve[1].inTangent, 2.0f);
    EXPECT_FLOAT_EQ(curve[1].outTangent, 2.0f);
}

TEST(AnimationCurve, ConstantStaysPut) {
    AnimationCurve flat = AnimationCurve::Constant(0, 3, 4.5f);
    const float times[] = {-1, 0, 1.2f, 3, 7};
    for (float t : times) EXPECT_EQ(flat.Evaluate(t), 4.5f) << t;
}

}  // namespace
}  // namespace engine
