/*
 * Checks how RigidbodyAligner turns a tipped body back upright. Once the dot product of the body's
 * up and the world's up falls below dotThreshold, a multiplier ramps up by alignSpeed per second
 * to at most 1 and scales the push. Back within the threshold, the ramp returns to zero.
 */
#include "game/world/objects/RigidbodyAligner.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/GameObject.h"
#include "tests/support/TestWorld.h"

namespace {

class RigidbodyAlignerTest : public testing_support::TestWorld {
protected:
    RigidbodyAligner* Body(float tiltDegrees, float threshold, float speed = 5.0f) {
        auto* go = engine::GameObject::Create("Barrel");
        go->SetActive(false);
        go->transform()->SetRotation(engine::Quaternion::Euler(0, 0, tiltDegrees));
        go->AddComponent<engine::BoxCollider>();
        body = go->AddComponent<engine::RigidBody>();
        // Gravity, drag and sleep are switched off so that the angular velocity read by the tests
        // comes from the aligner alone.
        body->SetUseGravity(false);
        body->SetAngularDrag(0.0f);
        body->SetSleepThreshold(0.0f);
        auto* a = go->AddComponent<RigidbodyAligner>();
        a->dotThreshold = threshold;
        a->alignSpeed = speed;
        go->SetActive(true);
        return a;
    }
    engine::RigidBody* body = nullptr;
};

TEST_F(RigidbodyAlignerTest, ATippedBodyIsPushedBackUpwardWithARamp) {
    RigidbodyAligner* a = Body(90.0f, 0.5f);  // tipped to the left: up points to -x
    // A frame need not contain a physics step, so this stops at the first one that moved the ramp;
    // a second step would already give 0.2.
    for (int i = 0; i < 5 && a->CurrentMultiplier() == 0.0f; ++i) Frame(0.02f);
    EXPECT_NEAR(a->CurrentMultiplier(), 0.1f, 1e-4f) << "5 per second over one step";
    // (1 - (0 + 1) / (0.5 + 1)) * 90 degrees * 0.1
    EXPECT_NEAR(body->angularVelocity().z, -3.0f, 1e-3f) << "turned back clockwise";
    // A free body would turn upright and reset the ramp. Held, it gains 0.1 per step from 0.1, and
    // the tenth step would reach 1.1 without the cap.
    body->SetConstraints(engine::RigidbodyConstraints::FreezeRotationZ);  // held tipped
    Frames(10, 0.02f);
    EXPECT_FLOAT_EQ(a->CurrentMultiplier(), 1.0f);
}

TEST_F(RigidbodyAlignerTest, WithinTheThresholdTheRampRestartsFromZero) {
    RigidbodyAligner* a = Body(90.0f, 0.5f);
    for (int i = 0; i < 5 && a->CurrentMultiplier() == 0.0f; ++i) Frame(0.02f);
    ASSERT_GT(a->CurrentMultiplier(), 0.0f);
    body->SetAngularVelocity({0, 0, 0});
    // cos 10 is about 0.98, above the threshold of 0.5; cos -120 below is -0.5, which counts as
    // tipped again.
    a->transform()->SetRotation(engine::Quaternion::Euler(0, 0, 10.0f));
    Frame(0.02f);
    EXPECT_EQ(a->CurrentMultiplier(), 0.0f);
    a->transform()->SetRotation(engine::Quaternion::Euler(0, 0, -120.0f));
    body->SetAngularVelocity({0, 0, 0});
    Frame(0.02f);
    // One step's worth, 5 * 0.02; a ramp that had only paused would show 0.2.
    EXPECT_NEAR(a->CurrentMultiplier(), 0.1f, 1e-4f);
    EXPECT_GT(body->angularVelocity().z, 0.0f) << "tipped the other way, pushed the other way";
}

TEST_F(RigidbodyAlignerTest, AThresholdOfMinusOneNeverDividesByZero) {
    for (float tilt : {180.0f, 179.99f, 90.0f}) {
        // The divisor of the ramp formula is threshold + 1, which is 0 here, and at 180 degrees
        // the dividend is 0 as well.
        Body(tilt, -1.0f);
        Frames(3, 0.02f);
        const engine::Vector3 w = body->angularVelocity();
        EXPECT_TRUE(std::isfinite(w.x) && std::isfinite(w.y) && std::isfinite(w.z)) << tilt;
        EXPECT_NEAR(w.z, 0.0f, 1e-5f) << tilt;
    }
}

}  // namespace
