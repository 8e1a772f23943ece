// HingeJoint: turning about one axis, limits, motor, spring and breaking.
#include "engine/physics/HingeJoint.h"

#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

// Hinges are tested mostly on a pendulum whose pivot lies at the world origin, so the length of
// its position is also its distance from the pivot. Each test builds the pendulum, switches on one
// feature such as limits, a motor or a spring, and then steps and reads the hinge's angle and
// velocity in degrees. Motor and spring tests turn gravity off so that nothing else moves the
// body. The last test hinges two free bodies together instead.
class HingeJointTest : public PhysicsFixture {
protected:
    // A 1 kg box hanging one metre below a hinge about z at the origin.
    HingeJoint* MakePendulum(bool gravity = true) {
        pendulum = MakeBox("Pendulum", {0, -1, 0}, {0.2f, 0.2f, 0.2f});
        body = AddBody(pendulum, 1.0f, gravity);
        // Without drag the swing is not slowed, so limits and speeds are not blurred by damping on
        // the body.
        body->SetAngularDrag(0.0f);
        auto* hinge = pendulum->AddComponent<HingeJoint>();
        // The box is at y = -1, so an anchor 1 above its centre falls on the origin.
        hinge->SetAnchor({0, 1, 0});
        hinge->SetAxis(Vector3::forward());
        return hinge;
    }
    float DistanceFromPivot() const { return pendulum->transform()->position().magnitude(); }

    GameObject* pendulum = nullptr;
    RigidBody* body = nullptr;
};

TEST_F(HingeJointTest, SwingsInThePlaneAroundItsAxis) {
    MakePendulum();
    Step(1);
    // The push has a part along z, off the plane of the swing, which the hinge has to cancel.
    body->AddForce({3, 0, 1}, ForceMode::VelocityChange);
    for (int i = 0; i < 100; ++i) {
        Step();
        ASSERT_NEAR(DistanceFromPivot(), 1.0f, 0.01f) << "step " << i;
        ASSERT_NEAR(pendulum->transform()->position().z, 0.0f, 0.01f);
    }
}

TEST_F(HingeJointTest, LimitsKeepTheAngleInRange) {
    HingeJoint* hinge = MakePendulum();
    hinge->useLimits = true;
    hinge->limits = {-10.0f, 20.0f};
    Step(1);
    // At 6 m/s the box could rise 36 / 19.62, about 1.8 m, far past 20 degrees. Falling back from
    // 20 it would swing to nearly -20, so it meets the limit at -10 as well.
    body->AddForce({6, 0, 0}, ForceMode::VelocityChange);
    float lowest = 0, highest = 0;
    for (int i = 0; i < 150; ++i) {
        Step();
        lowest = std::min(lowest, hinge->angle());
        highest = std::max(highest, hinge->angle());
    }
    // Swinging right turns the pendulum clockwise looking along +z: towards the positive limit.
    EXPECT_NEAR(highest, 20.0f, 2.0f);
    EXPECT_NEAR(lowest, -10.0f, 2.0f);
}

TEST_F(HingeJointTest, MotorDrivesTowardsItsSpeedInTheAxisSense) {
    HingeJoint* hinge = MakePendulum(false);
    hinge->useMotor = true;
    hinge->motor = {90.0f, 50.0f, false};
    Step(50);
    EXPECT_NEAR(hinge->velocity(), 90.0f, 1.0f);
    // The hinge reports degrees per second and the body radians, so 90 should read as about 1.57.
    EXPECT_NEAR(body->angularVelocity().z, 90.0f * Mathf::Deg2Rad, 0.02f) << "positive about +z";
    EXPECT_GT(hinge->angle(), 30.0f);
    // The motor is reversed while turning, to show that new settings take effect on a running
    // hinge.
    hinge->motor = {-45.0f, 50.0f, false};
    Step(20);
    EXPECT_NEAR(hinge->velocity(), -45.0f, 1.0f);
}

TEST_F(HingeJointTest, SpringPullsTowardsItsTarget) {
    HingeJoint* hinge = MakePendulum(false);
    hinge->useSpring = true;
    hinge->spring = {20.0f, 4.0f, 45.0f};
    Step(300);
    EXPECT_NEAR(hinge->angle(), 45.0f, 1.0f);
    // A speed near zero shows that the hinge has settled at 45 and is not just passing through it.
    EXPECT_NEAR(hinge->velocity(), 0.0f, 1.0f);
}

TEST_F(HingeJointTest, BreaksUnderTooMuchWeight) {
    HingeJoint* hinge = MakePendulum();
    // The box weighs about 9.8 N, so hanging still is enough to break a 5 N limit.
    hinge->SetBreakForce(5.0f);
    // Zero stands for no report, so the later check above 5 also proves that the event was raised.
    float heard = 0;
    hinge->jointBroken.Subscribe([&heard](float f) { heard = f; });
    Step(20);
    EXPECT_TRUE(hinge->isBroken());
    EXPECT_GT(heard, 5.0f);
    EXPECT_LT(pendulum->transform()->position().y, -1.2f);
}

TEST_F(HingeJointTest, ConnectsTwoBodies) {
    GameObject* door = MakeBox("Door", {0.5f, 0, 0}, {1, 2, 0.1f});
    RigidBody* doorBody = AddBody(door, 1.0f, false);
    GameObject* frame = MakeBox("Frame", {-0.1f, 0, 0}, {0.2f, 2, 0.2f});
    RigidBody* frameBody = AddBody(frame, 50.0f, false);
    auto* hinge = door->AddComponent<HingeJoint>();
    hinge->SetConnectedBody(frameBody);
    // The door is 1 wide and centred at 0.5, so this is its edge at x = 0, where the frame's right
    // side also lies: -0.1 + 0.1 = 0.
    hinge->SetAnchor({-0.5f, 0, 0});
    hinge->SetAxis(Vector3::up());
    Step(1);
    // The push is at the door's far edge, 1 m from the hinge, which turns the door and does not
    // simply shove the pair.
    doorBody->AddForceAtPosition({0, 0, 2}, door->transform()->TransformPoint({0.5f, 0, 0}), ForceMode::Impulse);
    Step(20);
    // The door turns about the frame's edge; the heavy frame barely moves.
    EXPECT_NEAR(door->transform()->TransformPoint({-0.5f, 0, 0}).x, frame->transform()->position().x + 0.1f, 0.02f);
    EXPECT_GT(std::fabs(hinge->angle()), 10.0f);
    // The frame starts 0.1 from the origin, so this allows it about 0.1 of drift.
    EXPECT_LT(frame->transform()->position().magnitude(), 0.2f);
}

}  // namespace
}  // namespace physics_test
