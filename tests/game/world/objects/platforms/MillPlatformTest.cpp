// The mill's motor: it blends the wheel towards its set speed, waits its delay at first and
// after a knife leaves, and stays off while a knife is stuck when told to.
#include "game/world/objects/platforms/MillPlatform.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "game/audio/SoundIds.h"
#include "tests/game/world/objects/platforms/PlatformTestScene.h"

namespace {

// MakeMill builds a wheel that can only turn about z and has no gravity of its own. Its spin
// therefore comes from the motor or from a knife's weight, and the tests read it from the body.
class MillPlatformTest : public platform_test::PlatformScene {
protected:
    MillPlatform* MakeMill(float delay, bool deactivateWithKnife) {
        auto* wheel = MakeBody("Wheel", nullptr, {0, 6, 0}, {3, 1, 1});
        // Activated only at the end, when body, receiver and delay are set.
        wheel->SetActive(false);
        body = wheel->GetComponent<engine::RigidBody>();
        body->SetIsKinematic(false);
        body->SetMass(1.0f);
        body->SetUseGravity(false);
        body->SetConstraints(engine::RigidbodyConstraints::FreezePosition |
                             engine::RigidbodyConstraints::FreezeRotationX |
                             engine::RigidbodyConstraints::FreezeRotationY);
        auto* mill = wheel->AddComponent<MillPlatform>();
        mill->rigidbody = body;
        mill->collisionObject = wheel->GetComponent<CollisionObject>();
        mill->placeTransformNotificationReciever = wheel->GetComponent<PlaceTransformNotificationReciever>();
        mill->useRotationMotor = true;
        mill->activationDelayAfterKnfe = delay;
        mill->deactivateWithKnife = deactivateWithKnife;
        wheel->SetActive(true);
        return mill;
    }
    engine::RigidBody* body = nullptr;
    // At this step a delay of 0.2 takes 10 frames and one of 0.5 takes 25.
    static constexpr float kStep = 0.02f;
};

TEST_F(MillPlatformTest, TheMotorWaitsItsDelayThenApproachesSeventyDegreesASecond) {
    // Before the mill is made, because the idle sound is posted on activation, without waiting for
    // a frame.
    engine::AudioEngine::ClearRecord();
    MillPlatform* mill = MakeMill(0.2f, true);
    // The factor turns degrees into radians: 70 becomes about 1.22 a second.
    EXPECT_NEAR(mill->NormalAngularVelocity().z, 70.0f * 0.017453292f, 1e-6f);
    EXPECT_EQ(mill->rigidbody->angularDrag(), 0.0f);
    bool idlePosted = false;
    for (const auto& call : engine::AudioEngine::Record())
        idlePosted |=
            call.kind == engine::AudioCallKind::PostEvent && call.id == SoundIds::EVENTS::MILLPLATFORM_IDLE;
    EXPECT_TRUE(idlePosted);

    // 0.18 seconds, just short of the delay.
    Frames(9, kStep);
    EXPECT_NEAR(body->angularVelocity().z, 0.0f, 1e-6f) << "a new mill waits its delay too";
    // Eight more seconds, as the speed is blended in and comes close only with time.
    Frames(400, kStep);
    EXPECT_NEAR(body->angularVelocity().z, 70.0f * 0.017453292f, 0.01f);
}

TEST_F(MillPlatformTest, AStuckKnifeHoldsTheMotorOffAndItsLeavingRestartsTheDelay) {
    MillPlatform* mill = MakeMill(0.5f, true);
    // Six seconds, so the motor is past its first delay before the knife arrives.
    Frames(300, kStep);
    Knife* knife = KnifeOnFloor(20.0f);
    auto* receiver = mill->placeTransformNotificationReciever.get();
    receiver->OnPlace(knife);
    // Clears the spin gained so far, so the sign after the next second shows what is acting now.
    body->SetAngularVelocity({0, 0, 0});
    Frames(50, kStep);
    // The knife hangs far out on the floor, so only its weight at x = 20 acts: clockwise.
    EXPECT_LT(body->angularVelocity().z, 0.0f) << "no motor while the knife is stuck";
    receiver->OnRemove(knife);
    EXPECT_EQ(mill->ActivationTimer(), 0.0f);
    body->SetAngularVelocity({0, 0, 0});
    // 0.4 seconds, still within the delay of 0.5; the next 20 frames reach 0.8 and pass it.
    Frames(20, kStep);
    EXPECT_NEAR(body->angularVelocity().z, 0.0f, 1e-6f) << "the delay after the knife left";
    Frames(20, kStep);
    EXPECT_GT(body->angularVelocity().z, 0.0f);
}

}  // namespace
