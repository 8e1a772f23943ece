/*
 * Pins down the rotation conventions and edge cases of the quaternion type: angles in degrees, a
 * left-handed y-up world, and products that apply the right factor first. Most tests build a
 * rotation, then either turn basis vectors with it or compare it with a second construction of the
 * same rotation. Rotations are compared as rotations, because a quaternion and its negation turn
 * vectors identically. The Euler tests come first and fix the meaning of Quaternion::Euler, which
 * later tests use to state their expected values.
 */
#include "engine/core/Quaternion.h"

#include <gtest/gtest.h>

#include "engine/core/Mathf.h"
#include "tests/engine/core/MathExpect.h"

namespace engine {
namespace {

// Where Euler(angles) sends the basis vectors in our left-handed, y-up world.
struct EulerBasisCase {
    // Degrees about x, y and z, in that component order.
    Vector3 euler;
    Vector3 forward, up, right;
};

// Checking three basis vectors determines the whole rotation, so a wrong sign or a swapped axis
// shows up in at least one of them.
TEST(Quaternion, EulerTurnsTheBasisTheLeftHandedWay) {
    const EulerBasisCase cases[] = {
        {{0, 0, 0}, Vector3::forward(), Vector3::up(), Vector3::right()},
        {{0, 90, 0}, Vector3::right(), Vector3::up(), Vector3::back()},  // yaw right
        {{0, -90, 0}, Vector3::left(), Vector3::up(), Vector3::forward()},
        {{0, 180, 0}, Vector3::back(), Vector3::up(), Vector3::left()},
        {{90, 0, 0}, Vector3::down(), Vector3::forward(), Vector3::right()},  // pitch down
        {{-90, 0, 0}, Vector3::up(), Vector3::back(), Vector3::right()},
        {{0, 0, 90}, Vector3::forward(), Vector3::left(), Vector3::up()},  // roll left
        {{0, 0, -90}, Vector3::forward(), Vector3::right(), Vector3::down()},
        // z first, then x, then y: the roll sends up to left and right to up, then the yaw sends
        // left to forward and forward to right.
        {{0, 90, 90}, Vector3::right(), Vector3::forward(), Vector3::up()},
        {{90, 90, 0}, Vector3::down(), Vector3::right(), Vector3::back()},
    };
    for (const auto& c : cases) {
        Quaternion q = Quaternion::Euler(c.euler);
        EXPECT_TRUE(Near(q * Vector3::forward(), c.forward)) << "forward for Euler" << c.euler;
        EXPECT_TRUE(Near(q * Vector3::up(), c.up)) << "up for Euler" << c.euler;
        EXPECT_TRUE(Near(q * Vector3::right(), c.right)) << "right for Euler" << c.euler;
    }
}

// The product is read from right to left, so the z turn, written last, acts first. Mixed angles on
// three axes are needed here, since a turn about a single axis looks the same in any order.
TEST(Quaternion, EulerAppliesZThenXThenY) {
    const Vector3 angles[] = {{30, 40, 50}, {-70, 200, 15}, {10, -20, 330}};
    for (Vector3 e : angles) {
        Quaternion expected = Quaternion::AngleAxis(e.y, Vector3::up()) *
                              Quaternion::AngleAxis(e.x, Vector3::right()) *
                              Quaternion::AngleAxis(e.z, Vector3::forward());
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), expected)) << e;
        // The overload with three floats must agree with the one taking a vector.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e.x, e.y, e.z), expected)) << e;
    }
}

// Includes the poles at x = 90 and x = -90, where y and z turn about the same line and cannot be
// told apart, and angles of more than one turn, such as -450, which is the same as 270.
TEST(Quaternion, EulerAnglesRoundTripAndStayInRange) {
    const Vector3 cases[] = {
        {0, 0, 0},      {30, 0, 0},      {0, 45, 0},        {0, 0, 60},     {10, 20, 30},   {-10, -20, -30},
        {80, 170, 260}, {100, 10, 10},   {89.9f, 0, 5},     {90, 30, 0},    {90, 30, 40},   {-90, 0, 45},
        {270, 10, 10},  {359, 359, 359}, {720, -450, 1000}, {45, 180, 180}, {0.001f, 0, 0},
    };
    for (Vector3 e : cases) {
        Quaternion q = Quaternion::Euler(e);
        Vector3 back = q.eulerAngles();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(back[axis], 0.0f) << "Euler" << e << " gave " << back;
            // The upper bound is exclusive: a full turn has to be reported as 0, so that one angle
            // does not have two spellings.
            EXPECT_LT(back[axis], 360.0f) << "Euler" << e << " gave " << back;
        }
        // Compares rotations and not angles, because the angles may come back in another form:
        // (100, 10, 10) is the same rotation as (80, 190, 190). The tolerance is loosened because
        // angles recovered near the poles lose precision.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(back), q, 0.02f))
            << "Euler" << e << " came back as " << back;
    }
}

// With x away from the poles and within 90 degrees of level, the angles themselves come back,
// wrapped into 0 to 360: -10 becomes 350 and 450 becomes 90.
TEST(Quaternion, EulerAnglesReturnsTheSimpleFormWhenThereIsOne) {
    EXPECT_TRUE(Near(Quaternion::Euler(10, 20, 30).eulerAngles(), {10, 20, 30}, 1e-3f));
    EXPECT_TRUE(Near(Quaternion::Euler(-10, -20, -30).eulerAngles(), {350, 340, 330}, 1e-3f));
    EXPECT_TRUE(Near(Quaternion::Euler(0, 450, 0).eulerAngles(), {0, 90, 0}, 1e-3f));
    EXPECT_TRUE(Near(Quaternion::identity().eulerAngles(), Vector3::zero()));
}

TEST(Quaternion, AngleAxisAndToAngleAxisAgree) {
    // The axis is passed with length sqrt(2) and must come back with length 1, so AngleAxis has to
    // normalise it.
    Quaternion q = Quaternion::AngleAxis(120, Vector3(1, 1, 0));
    float angle = 0;
    Vector3 axis;
    q.ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 120, 1e-3f);
    EXPECT_TRUE(Near(axis, Vector3(1, 1, 0).normalized()));
    Quaternion::identity().ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 0, 1e-4f);
    // A zero turn has no particular axis, but callers still receive one of unit length and not a
    // zero vector.
    EXPECT_NEAR(axis.magnitude(), 1, 1e-5f);
    // A zero axis names no direction to turn about, so the result is no rotation whatever the
    // angle.
    EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::zero()), Quaternion::identity());
    EXPECT_TRUE(Near(Quaternion::AngleAxis(90, Vector3::up()) * Vector3::forward(), Vector3::right()));
}

// Covers forward vectors that are not unit length, such as (1, 0, 1), and up vectors other than
// world up. For (0, -1, 1) the expected pitch is +45, since a positive x angle tips forward
// downwards.
TEST(Quaternion, LookRotationFacesForwardAndKeepsUpUpright) {
    struct Case {
        Vector3 forward, up, expectedEuler;
    };
    const Case cases[] = {
        {Vector3::forward(), Vector3::up(), {0, 0, 0}},    {Vector3::right(), Vector3::up(), {0, 90, 0}},
        {Vector3::back(), Vector3::up(), {0, 180, 0}},     {Vector3::down(), Vector3::forward(), {90, 0, 0}},
        {Vector3::forward(), Vector3::left(), {0, 0, 90}}, {Vector3(1, 0, 1), Vector3::up(), {0, 45, 0}},
        {Vector3(0, -1, 1), Vector3::up(), {45, 0, 0}},
    };
    for (const auto& c : cases) {
        Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        EXPECT_TRUE(SameRotation(q, Quaternion::Euler(c.expectedEuler))) << c.forward << " up " << c.up;
        EXPECT_TRUE(Near(q * Vector3::forward(), c.forward.normalized()));
    }
    // Any direction: forward lands on it and up stays in the plane of forward and world up.
    Vector3 direction(0.3f, -0.5f, -0.8f);
    // Without a second argument world up is used: right stays horizontal, so there is no roll, and
    // the positive y of up rules out the upside-down solution.
    Quaternion q = Quaternion::LookRotation(direction);
    EXPECT_TRUE(Near(q * Vector3::forward(), direction.normalized()));
    EXPECT_NEAR(Vector3::Dot(q * Vector3::right(), Vector3::up()), 0.0f, 1e-5f);
    EXPECT_GT((q * Vector3::up()).y, 0.0f);
}

// A zero forward gives identity. When forward is parallel to up the roll is undetermined, so only
// the facing direction is checked.
TEST(Quaternion, LookRotationDegenerateInputs) {
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    Quaternion straightUp = Quaternion::LookRotation(Vector3::up() * 3.0f, Vector3::up());
    EXPECT_TRUE(Near(straightUp * Vector3::forward(), Vector3::up()));
}

// Opposite directions are the hard cases: their cross product is zero and gives no axis, so some
// perpendicular one has to be chosen. The last pair is almost opposite, where that cross product
// is tiny but not zero.
TEST(Quaternion, FromToRotationTakesOneDirectionToTheOther) {
    struct Case {
        Vector3 from, to;
    };
    const Case cases[] = {
        {Vector3::forward(), Vector3::right()},  {Vector3::up(), Vector3(1, 1, 1)},
        {Vector3(2, 0, 0), Vector3(0, 0, 5)},    {Vector3::up(), Vector3::up()},
        {Vector3::up(), Vector3::down()},        {Vector3::right(), Vector3::left()},
        {Vector3(1, 2, 3), Vector3(-1, -2, -3)}, {Vector3(0.2f, 1, 0), Vector3(-0.2f, -1, 0.001f)},
    };
    for (const auto& c : cases) {
        Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        // The square root of the dot product with itself is the length, which must stay 1 for the
        // result to be a pure rotation.
        EXPECT_NEAR(std::sqrt(Quaternion::Dot(q, q)), 1.0f, 1e-5f);
        EXPECT_TRUE(Near(q * c.from.normalized(), c.to.normalized())) << c.from << " -> " << c.to;
        // The turn must be no larger than the angle between the two directions, which excludes
        // extra twist about either of them.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), Vector3::Angle(c.from, c.to), 0.05f);
    }
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::zero(), Vector3::up()), Quaternion::identity());
}

// The ends are 120 degrees apart, so t = 0.25 gives 10 + 30 = 40 and an unclamped t = 1.5 gives 10
// + 180 = 190.
TEST(Quaternion, SlerpHitsEndpointsAndMovesAtConstantSpeed) {
    Quaternion a = Quaternion::Euler(0, 10, 0);
    Quaternion b = Quaternion::Euler(0, 130, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0), a));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 1), b));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0, 40, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 5), b));  // clamped
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 1.5f), Quaternion::Euler(0, 190, 0)));
    // The shorter arc, even when the second quaternion has the opposite sign.
    Quaternion negated(-b.x, -b.y, -b.z, -b.w);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negated, 0.5f), Quaternion::Euler(0, 70, 0)));
    EXPECT_TRUE(
        SameRotation(Quaternion::Slerp(Quaternion::Euler(0, 350, 0), Quaternion::Euler(0, 10, 0), 0.5f),
                     Quaternion::identity()));
    // Nearly equal inputs must not divide by a vanishing sine.
    Quaternion c = Quaternion::Euler(0, 10.001f, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, c, 0.5f), Quaternion::Euler(0, 10.0005f, 0)));
}

// Blending the components of turns by -40 and 40 gives a quaternion of length cos(20), about 0.94,
// at the midpoint, so the result has to be scaled back to length 1. A t of -3 is clamped to the
// start.
TEST(Quaternion, LerpNormalisesAndTakesTheShortWay) {
    Quaternion a = Quaternion::Euler(0, -40, 0);
    Quaternion b = Quaternion::Euler(0, 40, 0);
    Quaternion mid = Quaternion::Lerp(a, b, 0.5f);
    EXPECT_NEAR(Quaternion::Dot(mid, mid), 1.0f, 1e-5f);
    EXPECT_TRUE(SameRotation(mid, Quaternion::identity()));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 1), b));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, -3), a));
}

TEST(Quaternion, RotateTowardsStepsByAtMostTheGivenAngle) {
    Quaternion from = Quaternion::identity();
    Quaternion to = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(from, to, 30), Quaternion::Euler(0, 30, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(from, to, 200), to));
    // No angle is left to cover here, so a step fraction computed as 5 / 0 must not reach the
    // result.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(to, to, 5), to));
}

TEST(Quaternion, AngleBetweenRotations) {
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 90, 0)), 90, 1e-3f);
    // The angle is measured the short way across zero: 20 and not 340.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 350, 0), Quaternion::Euler(0, 10, 0)), 20, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(180, 0, 0)), 180, 1e-3f);
    // Small angles stay measurable.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0.05f, 0, 0)), 0.05f, 1e-3f);
}

TEST(Quaternion, InverseUndoesAndCompositionOrderIsRightToLeft) {
    Quaternion q = Quaternion::Euler(20, 50, -70);
    EXPECT_TRUE(SameRotation(Quaternion::Inverse(q) * q, Quaternion::identity()));
    Vector3 p(1, 2, 3);
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * p), p));
    Quaternion yaw = Quaternion::Euler(0, 90, 0);
    Quaternion pitch = Quaternion::Euler(90, 0, 0);
    // pitch first (forward -> down), then yaw leaves down alone.
    EXPECT_TRUE(Near((yaw * pitch) * Vector3::forward(), Vector3::down()));
    // yaw first (forward -> right), then pitch about x leaves right alone.
    EXPECT_TRUE(Near((pitch * yaw) * Vector3::forward(), Vector3::right()));
    // Applying the product equals applying its factors one after the other, right one first.
    EXPECT_TRUE(Near((yaw * pitch) * p, yaw * (pitch * p)));
}

TEST(Quaternion, EqualityMeansSameRotation) {
    Quaternion q = Quaternion::Euler(10, 20, 30);
    // Negating four components leaves the rotation unchanged, so equality has to ignore the
    // overall sign.
    EXPECT_EQ(q, Quaternion(-q.x, -q.y, -q.z, -q.w));
    EXPECT_NE(q, Quaternion::Euler(10, 20, 31));
    EXPECT_EQ(Quaternion(), Quaternion::identity());
    // A zero quaternion has no direction to keep, so normalising it yields identity in place of a
    // division by zero.
    EXPECT_EQ(Quaternion::Normalize(Quaternion(0, 0, 0, 0)), Quaternion::identity());
    EXPECT_EQ(Quaternion(0, 2, 0, 0).normalized(), Quaternion(0, 1, 0, 0));
}

}  // namespace
}  // namespace engine
