/*
 * Checks that a checkpoint trigger reports repeated activations and prepares its box collider only
 * when asked for it.
 */
#include "game/world/checkpoints/CheckPointTrigger.h"

#include <gtest/gtest.h>

#include "engine/runtime/GameObject.h"
#include "tests/support/TestWorld.h"

namespace {

class CheckPointTriggerTest : public testing_support::TestWorld {};

TEST_F(CheckPointTriggerTest, EveryActivationInvokesActivatedAndLeavingDoesNothing) {
    auto* trigger = engine::GameObject::Create("Checkpoint")->AddComponent<CheckPointTrigger>();
    int activations = 0;
    trigger->Activated.AddListener([&] { ++activations; });
    trigger->Activate(nullptr);
    // Placed between two activations, so that a total of 2 shows leaving neither adds a call nor
    // blocks the next one.
    trigger->Deactivate(nullptr);
    trigger->Activate(nullptr);
    EXPECT_EQ(activations, 2);
}

TEST_F(CheckPointTriggerTest, TheBoxColliderIsMadeATriggerOnFirstUse) {
    auto* go = engine::GameObject::Create("Checkpoint");
    auto* box = go->AddComponent<engine::BoxCollider>();
    auto* trigger = go->AddComponent<CheckPointTrigger>();
    // Adding the component changes nothing yet; the collider becomes a trigger only when
    // BoxCollider() is called.
    EXPECT_FALSE(box->isTrigger());
    EXPECT_EQ(trigger->BoxCollider(), box);
    EXPECT_TRUE(box->isTrigger());

    auto* bare = engine::GameObject::Create("Bare")->AddComponent<CheckPointTrigger>();
    // Without a collider the accessor returns null rather than adding one.
    EXPECT_EQ(bare->BoxCollider(), nullptr);
}

}  // namespace
