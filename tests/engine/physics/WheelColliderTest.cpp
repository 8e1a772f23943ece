// WheelCollider: suspension, motor, brake, steering and the wheel's pose.
#include "engine/physics/WheelCollider.h"

#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

// A 100 kg cart on a wide floor with four wheels, the rear two driven.
class WheelColliderTest : public PhysicsFixture {
protected:
    // The floor's top is at y = 0 and the wheel mounts start at 1 - 0.2 = 0.8. A hanging wheel
    // reaches 0.3 of suspension plus 0.3 of radius below its mount, so the cart starts 0.2 clear
    // of the floor. Tests therefore step first to let it drop and settle.
    void SetUp() override {
        PhysicsFixture::SetUp();
        MakeBox("Floor", {0, -0.5f, 0}, {200, 1, 200});
        cart = MakeBox("Cart", {0, 1, 0}, {1, 0.4f, 2});
        body = AddBody(cart, 100.0f);
        // The order is relied on below: 0 and 1 are the front pair that steers, 2 and 3 the rear
        // pair that Drive powers. The test in the air repeats corner 0 as its reference point.
        const Vector3 corners[] = {{-0.6f, -0.2f, 0.8f}, {0.6f, -0.2f, 0.8f}, {-0.6f, -0.2f, -0.8f}, {0.6f, -0.2f, -0.8f}};
        for (const Vector3& c : corners) {
            GameObject* w = GameObject::Create("Wheel");
            w->transform()->SetParent(cart->transform(), false);
            w->transform()->SetLocalPosition(c);
            auto* wheel = w->AddComponent<WheelCollider>();
            wheel->radius = 0.3f;
            wheel->suspensionDistance = 0.3f;
            wheel->suspensionSpring = {20000.0f, 2000.0f, 0.5f};
            wheels.push_back(wheel);
        }
    }
    void Drive(float torque) {
        wheels[2]->motorTorque = wheels[3]->motorTorque = torque;
    }
    void Brake(float torque) {
        for (auto* w : wheels) w->brakeTorque = torque;
    }

    GameObject* cart = nullptr;
    RigidBody* body = nullptr;
    std::vector<WheelCollider*> wheels;
};

TEST_F(WheelColliderTest, SuspensionHoldsTheCartUpOnItsWheels) {
    Step(150);
    for (auto* w : wheels) {
        EXPECT_TRUE(w->isGrounded());
        ASSERT_NE(w->groundCollider(), nullptr);
        EXPECT_EQ(w->groundCollider()->gameObject()->name(), "Floor");
        Vector3 p;
        Quaternion r;
        w->GetWorldPose(p, r);
        EXPECT_NEAR(p.y, w->radius, 0.02f) << "the wheel sits on the floor";
    }
    // A quarter of 981 N on each 20000 N/m spring: about 1.2 cm of compression.
    EXPECT_GT(cart->transform()->position().y, 0.2f + 0.3f + 0.25f);
    EXPECT_NEAR(body->velocity().magnitude(), 0.0f, 0.02f);
}

TEST_F(WheelColliderTest, MotorDrivesForwardAndBrakesStop) {
    Step(50);
    Drive(150.0f);
    Step(100);
    EXPECT_GT(cart->transform()->position().z, 1.0f);
    EXPECT_GT(body->velocity().z, 1.0f);
    EXPECT_NEAR(cart->transform()->position().x, 0.0f, 0.05f) << "straight ahead";
    // At a radius of 0.3, 30 rpm is a rim speed of about 0.94 m/s, in line with the 1 m/s asked of
    // the body.
    EXPECT_GT(wheels[2]->rpm(), 30.0f);
    // The motor is cut first, so the brakes have only the cart's momentum to stop.
    Drive(0.0f);
    Brake(500.0f);
    Step(100);
    EXPECT_NEAR(body->velocity().magnitude(), 0.0f, 0.05f);
}

TEST_F(WheelColliderTest, SteeringTurnsTheCart) {
    Step(50);
    wheels[0]->steerAngle = wheels[1]->steerAngle = 25.0f;
    Drive(150.0f);
    Step(150);
    EXPECT_GT(cart->transform()->position().x, 0.5f) << "a positive angle turns to the right";
    EXPECT_GT(cart->transform()->eulerAngles().y, 10.0f);
    // A left turn read as 350 degrees rather than -10 would pass the lower bound; this one rejects
    // it.
    EXPECT_LT(cart->transform()->eulerAngles().y, 180.0f);
    // The wheel model turns with the steering (its spin leaves its axle where it is).
    Vector3 p;
    Quaternion r;
    wheels[0]->GetWorldPose(p, r);
    EXPECT_NEAR(Vector3::Angle(r * Vector3::right(), cart->transform()->right()), 25.0f, 0.5f);
}

TEST_F(WheelColliderTest, WheelsInTheAirAreNotGrounded) {
    Step(20);
    cart->transform()->SetPosition({0, 5, 0});
    // Speed gained while settling must not carry into the single step that follows.
    body->SetVelocity(Vector3::zero());
    Step(1);
    for (auto* w : wheels) EXPECT_FALSE(w->isGrounded());
    Vector3 p;
    Quaternion r;
    wheels[0]->GetWorldPose(p, r);
    // The mount is read after the step, so the small fall during that step cancels out.
    EXPECT_NEAR(p.y, cart->transform()->TransformPoint({-0.6f, -0.2f, 0.8f}).y - 0.3f, 0.01f)
        << "the suspension hangs at full length";
}

}  // namespace
}  // namespace physics_test
