// WheelCollider over uneven ground: a two-wheeled cart in the x-y plane (the way the game's
// vehicles run) climbs a slope and crosses bumps on motor torque, reports its wheels' spin, and
// holds still on the slope once the motor is cut and the brakes are on.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/physics/WheelCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

constexpr float kRadius = 0.3f;
constexpr float kSlopeDegrees = 12.0f;

// Ground: flat, then a slope up to a plateau with two low bumps on it. The cart's forward axis
// is turned to +x, so it drives along the plane of play.
class WheelGroundTest : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        MakeBox("Flat", {-5, -0.5f, 0}, {14, 1, 6});
        const float rise = 6.0f * std::sin(kSlopeDegrees * 3.14159265f / 180.0f);
        GameObject* slope = MakeBox("Slope", {5, rise / 2 - 0.5f, 0}, {6.2f, 1, 6});
        slope->transform()->SetRotation(Quaternion::Euler(0, 0, kSlopeDegrees));
        MakeBox("Plateau", {14, rise - 0.5f, 0}, {12, 1, 6});
        plateauTop = rise;
        MakeBox("Bump1", {11, rise + 0.03f, 0}, {0.5f, 0.06f, 6});
        MakeBox("Bump2", {13, rise + 0.05f, 0}, {0.4f, 0.1f, 6});
        cart = MakeBox("Cart", {-6, 0.75f, 0}, {0.8f, 0.3f, 1.6f});
        cart->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
        body = AddBody(cart, 80.0f);
        body->SetSleepThreshold(0.0f);
        for (float z : {0.6f, -0.6f}) {
            for (float x : {-0.4f, 0.4f}) {
                GameObject* w = GameObject::Create("Wheel");
                w->transform()->SetParent(cart->transform(), false);
                // Local z is world +x after the cart's turn.
                w->transform()->SetLocalPosition({x, -0.15f, z});
                auto* wheel = w->AddComponent<WheelCollider>();
                wheel->radius = kRadius;
                wheel->suspensionDistance = 0.2f;
                wheel->suspensionSpring = {16000.0f, 1600.0f, 0.5f};
                wheels.push_back(wheel);
            }
        }
    }
    void Motor(float torque) {
        for (auto* w : wheels) w->motorTorque = torque;
    }
    void Brake(float torque) {
        for (auto* w : wheels) w->brakeTorque = torque;
    }

    GameObject* cart = nullptr;
    RigidBody* body = nullptr;
    std::vector<WheelCollider*> wheels;
    float plateauTop = 0.0f;
};

TEST_F(WheelGroundTest, MotorTorqueClimbsTheSlopeAndCrossesTheBumps) {
    Step(50);
    Motor(120.0f);
    float highestRpmError = 0.0f;
    bool measured = false;
    for (int i = 0; i < 600 && cart->transform()->position().x < 15.0f; ++i) {
        Step(1);
        const float speed = body->velocity().magnitude();
        if (speed > 1.0f && wheels[0]->isGrounded() && cart->transform()->position().x < 2.0f) {
            // A rolling wheel spins at its ground speed over its circumference.
            const float expected = speed / (2.0f * 3.14159265f * kRadius) * 60.0f;
            highestRpmError = std::max(highestRpmError, std::fabs(wheels[0]->rpm() - expected) / expected);
            measured = true;
        }
    }
    EXPECT_GT(cart->transform()->position().x, 15.0f) << "past both bumps";
    EXPECT_GT(cart->transform()->position().y, plateauTop) << "up on the plateau";
    EXPECT_LT(std::fabs(cart->transform()->position().z), 0.3f) << "it keeps to its lane";
    ASSERT_TRUE(measured);
    EXPECT_LT(highestRpmError, 0.25f);
    for (auto* w : wheels) EXPECT_GT(w->rpm(), 0.0f) << "rolling forward";
}

TEST_F(WheelGroundTest, BrakesHoldOnTheSlopeWhereAFreeCartRollsBack) {
    cart->transform()->SetPosition({5, plateauTop / 2 + 0.7f, 0});
    cart->transform()->SetRotation(Quaternion::Euler(0, 0, kSlopeDegrees) * Quaternion::Euler(0, 90, 0));
    Brake(600.0f);
    Step(100);
    const float held = cart->transform()->position().x;
    Step(100);
    EXPECT_NEAR(cart->transform()->position().x, held, 0.05f);
    EXPECT_NEAR(body->velocity().magnitude(), 0.0f, 0.05f);
    for (auto* w : wheels) EXPECT_NEAR(w->rpm(), 0.0f, 5.0f);

    Brake(0.0f);
    Step(100);
    EXPECT_LT(cart->transform()->position().x, held - 0.5f) << "without brakes it rolls down";
    EXPECT_LT(wheels[0]->rpm(), -5.0f) << "spinning backwards";
}

}  // namespace
}  // namespace physics_test
