/*
 * Runs real physics frames with a ball inside a drag zone and checks how much speed one fixed step
 * takes away. Gravity is off and a frame equals one step, so the change in velocity comes from the
 * drag alone.
 */
#include "game/world/triggers/DragTrigger.h"

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "tests/support/TestWorld.h"

namespace {

class DragTriggerTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        engine::Physics::gravity = {0, 0, 0};
        engine::Time::fixedDeltaTime = 0.02f;
        auto* zone = engine::GameObject::Create("Mud");
        // Large enough that the ball, moving 0.2 per step at speed 10, cannot leave.
        zone->transform()->SetLocalScale({100, 100, 100});
        zone->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
        drag = zone->AddComponent<DragTrigger>();
        auto* ball = engine::GameObject::Create("Ball");
        ball->AddComponent<engine::SphereCollider>();
        body = ball->AddComponent<engine::RigidBody>();
    }
    void TearDown() override {
        // Gravity is global and would otherwise stay off for later tests.
        engine::Physics::gravity = {0.0f, -9.81f, 0.0f};
        TestWorld::TearDown();
    }
    DragTrigger* drag = nullptr;
    engine::RigidBody* body = nullptr;
};

TEST_F(DragTriggerTest, KeepsSeventyPercentPerStepAtTheDefaultDrag) {
    engine::Player::Get().RunFrames(2, 0.02f);  // the ball is inside the zone from now on
    // Set only after the entry, so exactly one step acts on it: 10 becomes 7, and the spin of 2
    // becomes 1.4.
    body->SetVelocity({10, 0, 0});
    body->SetAngularVelocity({0, 0, 2});
    engine::Player::Get().RunFrames(1, 0.02f);
    EXPECT_NEAR(body->velocity().x, 7.0f, 0.05f);
    EXPECT_NEAR(body->angularVelocity().z, 1.4f, 0.02f);
}

TEST_F(DragTriggerTest, StrongDragStopsTheBodyInOneStep) {
    // 50 times the step of 0.02 is 1, the whole velocity.
    drag->dragForce = 50;
    engine::Player::Get().RunFrames(2, 0.02f);
    body->SetVelocity({10, 0, 0});
    engine::Player::Get().RunFrames(1, 0.02f);
    EXPECT_NEAR(body->velocity().magnitude(), 0.0f, 1e-4f);
}

}  // namespace
