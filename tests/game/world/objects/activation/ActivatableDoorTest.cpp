/*
 * Drives an ActivatableDoor through a small animator graph and checks the triggers it sets.
 * Activate sends the door from Closed to Left or Right according to openRight, and Deactivate
 * sends it back. The activated flag survives closing, which makes the door usable once only. State
 * changes show after frames have run, while OnActivate is counted directly.
 */
#include "game/world/objects/activation/ActivatableDoor.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/runtime/GameObject.h"
#include "tests/support/TestWorld.h"

namespace {

class ActivatableDoorTest : public testing_support::TestWorld {
protected:
    ActivatableDoor* MakeDoor(bool openRight) {
        controller = std::make_unique<engine::AnimatorController>();
        engine::AnimatorLayer layer;
        layer.states = {{"Closed", ""}, {"Left", ""}, {"Right", ""}};
        // Builds a transition that is taken when its one trigger is set, so the state reached
        // tells which trigger the door used.
        auto transition = [](const char* from, const char* to, const char* trigger) {
            engine::AnimatorTransition t;
            t.from = from;
            t.to = to;
            t.conditions = {{trigger, engine::AnimatorConditionMode::If, 0}};
            return t;
        };
        layer.transitions = {transition("Closed", "Left", "OpenLeft"), transition("Closed", "Right", "OpenRight"),
                             transition("Left", "Closed", "Close"), transition("Right", "Closed", "Close")};
        controller->layers.push_back(layer);
        controller->parameters = {{"OpenLeft", engine::AnimatorParameterType::Trigger},
                                  {"OpenRight", engine::AnimatorParameterType::Trigger},
                                  {"Close", engine::AnimatorParameterType::Trigger}};
        auto* go = engine::GameObject::Create("Door");
        animator = go->AddComponent<engine::Animator>();
        animator->SetController(controller.get());
        auto* door = go->AddComponent<ActivatableDoor>();
        door->animator = animator;
        door->openRight = openRight;
        return door;
    }
    // The graph has a single layer, so layer 0 is the whole state.
    bool In(const char* state) const { return animator->GetCurrentAnimatorStateInfo(0).IsName(state); }

    std::unique_ptr<engine::AnimatorController> controller;
    engine::Animator* animator = nullptr;
};

// Runs the full cycle for both sides with a new door each time: open, a repeated activation,
// close, and an activation after closing.
TEST_F(ActivatableDoorTest, OpensToItsSideOnceThenClosesForGood) {
    for (bool right : {false, true}) {
        ActivatableDoor* door = MakeDoor(right);
        int raised = 0;
        door->OnActivate.AddListener([&] { ++raised; });
        door->Activate(nullptr);
        Frames(2);
        EXPECT_TRUE(In(right ? "Right" : "Left")) << right;
        door->Activate(nullptr);
        // The second Activate finds the door activated and must not raise the event again.
        EXPECT_EQ(raised, 1);
        door->Deactivate(nullptr);
        Frames(2);
        EXPECT_TRUE(In("Closed"));
        door->Activate(nullptr);
        // Gives the animator time to act on a trigger, so that a door that wrongly reopened would
        // have left Closed.
        Frames(2);
        EXPECT_TRUE(In("Closed")) << "a closed door ignores later activations";
        EXPECT_EQ(raised, 1);
        // Still true although the door is closed; this is what turns later activations away.
        EXPECT_TRUE(door->IsActivated());
    }
}

}  // namespace
