/*
 * Checks the 2D, 3D and 4D vector types against small cases that can be worked by hand. It covers
 * arithmetic, conversions, angles, projection, interpolation and damped motion, along with
 * degenerate input such as zero vectors. Vector equality is itself approximate, so EXPECT_EQ on
 * vectors tolerates tiny rounding errors, while EXPECT_EQ on single floats is exact. Sign
 * conventions are fixed here too, and they agree with a left-handed world in which forward is +z.
 */
#include <gtest/gtest.h>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"
#include "tests/engine/core/MathExpect.h"

namespace engine {
namespace {

// Vectors as short as 1e-6 count as zero when normalised, since their direction is mostly rounding
// noise. Normalize, which works in place, follows the same rule as normalized.
TEST(Vector, NormalisingZeroOrTinyVectorsGivesZero) {
    EXPECT_EQ(Vector3::zero().normalized(), Vector3::zero());
    Vector3 tiny(1e-6f, 0.0f, 0.0f);
    // The magnitude is a plain float, so this demands an exact zero, which the tolerant vector
    // comparison would not.
    EXPECT_EQ(tiny.normalized().magnitude(), 0.0f);
    tiny.Normalize();
    EXPECT_EQ(tiny.x, 0.0f);
    EXPECT_EQ(Vector2(0.0f, 1e-6f).normalized().magnitude(), 0.0f);
    EXPECT_EQ(Vector4(1e-6f, 0, 0, 0).normalized().magnitude(), 0.0f);
    EXPECT_FLOAT_EQ(Vector3(3, 0, 4).normalized().magnitude(), 1.0f);
    EXPECT_TRUE(Near(Vector3(3, 0, 4).normalized(), {0.6f, 0, 0.8f}));
    EXPECT_TRUE(Near(Vector2(0, -5).normalized(), {0, -1}));
}

// A difference of about 1e-6 in one component still counts as equal and 1e-4 does not. Such
// equality is not transitive, so it is no basis for hashing or for sorted keys.
TEST(Vector, EqualityIsApproximate) {
    EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1, 2, 3.000001f));
    EXPECT_TRUE(Vector3(1, 2, 3) != Vector3(1, 2, 3.0001f));
    EXPECT_TRUE(Vector2(1, 2) == Vector2(1.000001f, 2));
    EXPECT_TRUE(Vector2(1, 2) != Vector2(1.0001f, 2));
}

TEST(Vector, ArithmeticAndIndexing) {
    Vector3 v(1, 2, 3);
    EXPECT_EQ(v + Vector3(1, 1, 1), Vector3(2, 3, 4));
    EXPECT_EQ(v - Vector3(1, 1, 1), Vector3(0, 1, 2));
    EXPECT_EQ(-v, Vector3(-1, -2, -3));
    EXPECT_EQ(v * 2.0f, Vector3(2, 4, 6));
    EXPECT_EQ(2.0f * v, Vector3(2, 4, 6));
    EXPECT_EQ(v / 2.0f, Vector3(0.5f, 1, 1.5f));
    EXPECT_EQ(v[0], 1.0f);
    EXPECT_EQ(v[1], 2.0f);
    EXPECT_EQ(v[2], 3.0f);
    // Indexing returns a reference, so writing through it changes the named component.
    v[1] = 7.0f;
    EXPECT_EQ(v.y, 7.0f);
    Vector2 w(4, 5);
    w[0] = -1.0f;
    EXPECT_EQ(w, Vector2(-1, 5));
    Vector4 q(1, 2, 3, 4);
    EXPECT_EQ(q[3], 4.0f);
    // 2, 3 and 6 give 4 + 9 + 36 = 49, whose root is the whole number 7.
    EXPECT_FLOAT_EQ(Vector3(2, 3, 6).magnitude(), 7.0f);
    EXPECT_FLOAT_EQ(Vector3(2, 3, 6).sqrMagnitude(), 49.0f);
}

// The copy-initialisations compile only while the conversions stay implicit. Growing fills the new
// components with 0, including w, and shrinking drops the last ones.
TEST(Vector, ConversionsBetweenDimensions) {
    Vector3 fromTwo = Vector2(1, 2);
    EXPECT_EQ(fromTwo, Vector3(1, 2, 0));
    Vector2 fromThree = Vector3(1, 2, 3);
    EXPECT_EQ(fromThree, Vector2(1, 2));
    Vector4 fromThreeTo4 = Vector3(1, 2, 3);
    EXPECT_EQ(fromThreeTo4, Vector4(1, 2, 3, 0));
    Vector3 fromFour = Vector4(1, 2, 3, 4);
    EXPECT_EQ(fromFour, Vector3(1, 2, 3));
}

// Each product follows the cycle right, up, forward; swapping the operands in the last line
// negates the result.
TEST(Vector, CrossFollowsTheLeftHandedBasis) {
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
    EXPECT_EQ(Vector3::Cross(Vector3::forward(), Vector3::right()), Vector3::up());
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::right()), Vector3::back());
}

TEST(Vector, UnsignedAngles) {
    EXPECT_NEAR(Vector3::Angle(Vector3::right(), Vector3::up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(Vector3::right(), Vector3::left()), 180.0f, 1e-4f);
    // The factor 5 shows that length does not affect the angle.
    EXPECT_NEAR(Vector3::Angle(Vector3(1, 1, 0), Vector3::right() * 5.0f), 45.0f, 1e-3f);
    // A zero vector has no direction, and the angle is defined as 0 so that no NaN comes out.
    EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::up()), 0.0f);
    EXPECT_NEAR(Vector2::Angle(Vector2::up(), Vector2::left()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::Angle(Vector2::up(), Vector2::right()), 90.0f, 1e-4f);
}

// In 2D the sign comes from the turning direction; in 3D it depends on the axis, so turning the
// axis from up to down flips 90 to -90. The vector (-1, 0.001) lies just short of a half turn, at
// 180 - 0.057 degrees, and must stay positive.
TEST(Vector, SignedAngleSigns) {
    struct Case2 {
        Vector2 from, to;
        float expected;
    };
    const Case2 flat[] = {
        {Vector2::right(), Vector2::up(), 90},  // counter-clockwise is positive
        {Vector2::up(), Vector2::right(), -90},  {Vector2::right(), Vector2(1, -1), -45},
        {Vector2::right(), Vector2::right(), 0}, {Vector2::right(), Vector2(-1, 0.001f), 179.94f},
    };
    for (const auto& c : flat) {
        EXPECT_NEAR(Vector2::SignedAngle(c.from, c.to), c.expected, 0.01f) << c.from << " -> " << c.to;
    }
    struct Case3 {
        Vector3 from, to, axis;
        float expected;
    };
    const Case3 space[] = {
        // Turning forward to right is a positive turn about up, as with Quaternion::AngleAxis(90, up).
        {Vector3::forward(), Vector3::right(), Vector3::up(), 90},
        {Vector3::forward(), Vector3::left(), Vector3::up(), -90},
        {Vector3::forward(), Vector3::right(), Vector3::down(), -90},
        {Vector3::up(), Vector3::left(), Vector3::forward(), 90},
    };
    for (const auto& c : space) {
        EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, c.axis), c.expected, 0.01f)
            << c.from << " -> " << c.to << " about " << c.axis;
    }
}

TEST(Vector, ProjectionAndReflection) {
    Vector3 v(3, 4, 5);
    // The target need not be unit length: the dot product 40 over the squared length 100, times
    // (0, 10, 0), gives (0, 4, 0).
    EXPECT_EQ(Vector3::Project(v, Vector3::up() * 10.0f), Vector3(0, 4, 0));
    EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::up()), Vector3(3, 0, 5));
    // Projecting onto a zero vector gives zero and avoids 0 / 0.
    EXPECT_EQ(Vector3::Project(v, Vector3::zero()), Vector3::zero());
    // Only the part along the normal is reversed, so y goes from -1 to 1 and x is kept.
    EXPECT_EQ(Vector3::Reflect(Vector3(1, -1, 0), Vector3::up()), Vector3(1, 1, 0));
    EXPECT_EQ(Vector2::Reflect(Vector2(1, -2), Vector2::up()), Vector2(1, 2));
    EXPECT_EQ(Vector2::Project(Vector2(2, 3), Vector2::right()), Vector2(2, 0));
    EXPECT_EQ(Vector2::ProjectOnPlane(Vector2(2, 3), Vector2::right()), Vector2(0, 3));
    // The perpendicular is a quarter turn counter-clockwise, the positive direction for 2D signed
    // angles.
    EXPECT_EQ(Vector2::Perpendicular(Vector2::right()), Vector2::up());
}

TEST(Vector, LerpClampsAndMoveTowardsStops) {
    Vector3 a(0, 0, 0), b(10, 0, -10);
    EXPECT_EQ(Vector3::Lerp(a, b, 0.5f), Vector3(5, 0, -5));
    EXPECT_EQ(Vector3::Lerp(a, b, 2.0f), b);
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, 2.0f), Vector3(20, 0, -20));
    EXPECT_EQ(Vector2::Lerp(Vector2::zero(), Vector2::one(), -1.0f), Vector2::zero());
    EXPECT_EQ(Vector3::MoveTowards(a, Vector3(10, 0, 0), 3.0f), Vector3(3, 0, 0));
    // The target is 2 away and the step is 3, so the move lands on the target instead of passing
    // it.
    EXPECT_EQ(Vector3::MoveTowards(a, Vector3(2, 0, 0), 3.0f), Vector3(2, 0, 0));
    EXPECT_EQ(Vector2::MoveTowards(Vector2::zero(), Vector2(0, 4), 1.0f), Vector2(0, 1));
}

TEST(Vector, ComponentWiseHelpers) {
    EXPECT_EQ(Vector3::Scale({1, 2, 3}, {2, 3, 4}), Vector3(2, 6, 12));
    EXPECT_EQ(Vector3::Min({1, 5, 3}, {2, 3, -4}), Vector3(1, 3, -4));
    EXPECT_EQ(Vector3::Max({1, 5, 3}, {2, 3, -4}), Vector3(2, 5, 3));
    EXPECT_EQ(Vector2::Min({1, 5}, {2, 3}), Vector2(1, 3));
    // Shortens the vector to length 2 and keeps its direction; the next case is already short
    // enough and stays as it is.
    EXPECT_EQ(Vector3::ClampMagnitude({0, 10, 0}, 2.0f), Vector3(0, 2, 0));
    EXPECT_EQ(Vector3::ClampMagnitude({0, 1, 0}, 2.0f), Vector3(0, 1, 0));
    // The offset is (0, 3, 4), so the distance is 5.
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {1, 4, 5}), 5.0f);
    EXPECT_FLOAT_EQ(Vector3::Dot({1, 2, 3}, {4, -5, 6}), 12.0f);
}

TEST(Vector, SmoothDampReachesTargetAlongTheLineAndCapsSpeed) {
    // The velocity is passed by reference and carries the motion from one frame to the next, so it
    // has to live outside the loop and start at zero.
    Vector3 position = Vector3::zero(), velocity = Vector3::zero();
    const Vector3 target(3, 4, 0);
    const float dt = 1.0f / 30.0f;
    for (int frame = 0; frame < 150; ++frame) {
        Vector3 before = position;
        position = Vector3::SmoothDamp(position, target, velocity, 0.2f, 10.0f, dt);
        // Speed is measured from the distance actually moved. At 10 units per second a frame
        // covers at most a third of a unit, so the 5 units to the target take at least 15 frames.
        ASSERT_LE((position - before).magnitude() / dt, 10.0f + 1e-3f) << "frame " << frame;
        // The target is 5 from the origin, so a greater distance means the motion has passed it.
        ASSERT_LE(Vector3::Distance(position, Vector3::zero()), 5.0f + 1e-4f)
            << "overshoot at frame " << frame;
    }
    // The 150 frames make 5 seconds, 25 times the smoothing time of 0.2, which leaves ample time
    // to settle.
    EXPECT_TRUE(Near(position, target, 1e-3f));
    Vector2 flat = Vector2::zero(), flatVelocity = Vector2::zero();
    for (int frame = 0; frame < 150; ++frame)
        flat = Vector2::SmoothDamp(flat, {1, 1}, flatVelocity, 0.2f, 100.0f, dt);
    EXPECT_TRUE(Near(flat, {1, 1}, 1e-3f));
}

}  // namespace
}  // namespace engine
