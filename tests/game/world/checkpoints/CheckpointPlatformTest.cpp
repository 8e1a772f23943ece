/*
 * Tests a checkpoint platform that raises its flag through an animator parameter on the first
 * activation and goes on reporting later ones without raising it again. The fixture builds a small
 * controller with one Bool parameter and one state, enough for the parameter to be written and
 * read back.
 */
#include "game/world/checkpoints/CheckpointPlatform.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/AnimatorController.h"
#include "engine/runtime/GameObject.h"
#include "tests/support/TestWorld.h"

namespace {

class CheckpointPlatformTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        controller = std::make_unique<engine::AnimatorController>();
        controller->parameters = {{"Raise", engine::AnimatorParameterType::Bool}};
        controller->layers = {engine::AnimatorLayer{}};
        controller->layers[0].states = {{"Idle"}};
        auto* go = engine::GameObject::Create("Checkpoint");
        animator = go->AddComponent<engine::Animator>();
        animator->SetController(controller.get());
        platform = go->AddComponent<CheckpointPlatform>();
        platform->animator = animator;
        platform->Activated.AddListener([this] { ++activations; });
    }

    // Owns the controller; the animator is handed a raw pointer to it, so it has to stay alive
    // while the tests use the animator.
    std::unique_ptr<engine::AnimatorController> controller;
    engine::Animator* animator = nullptr;
    CheckpointPlatform* platform = nullptr;
    int activations = 0;
};

TEST_F(CheckpointPlatformTest, RaisesItsFlagOnceAndReportsEveryActivation) {
    EXPECT_FALSE(platform->IsRaised());
    platform->Activate(nullptr);
    EXPECT_TRUE(animator->GetBool("Raise"));
    EXPECT_TRUE(platform->IsRaised());
    EXPECT_EQ(activations, 1);

    animator->SetBool("Raise", false);  // so a second raise would show
    // The platform counts as raised already, so the false written by hand has to survive while the
    // event count still goes from 1 to 2.
    platform->Activate(nullptr);
    EXPECT_FALSE(animator->GetBool("Raise"));
    EXPECT_EQ(activations, 2);
}

TEST_F(CheckpointPlatformTest, WithoutAnAnimatorItStillCountsAsRaised) {
    // Clears only the platform's reference. The fixture's own pointer still reaches the animator,
    // which lets the test confirm that its parameter was left alone and that IsRaised does not
    // depend on it.
    platform->animator = nullptr;
    platform->Activate(nullptr);
    EXPECT_TRUE(platform->IsRaised());
    EXPECT_FALSE(animator->GetBool("Raise"));
    EXPECT_EQ(activations, 1);
}

TEST_F(CheckpointPlatformTest, TheRaiseIdIsTheAnimatorHashOfItsName) {
    // Keeps the id and the name in step; with a different id the platform would not reach the
    // controller's "Raise" parameter.
    EXPECT_EQ(CheckpointPlatform::RAISE_ANIM_BOOL, engine::Animator::StringToHash("Raise"));
}

}  // namespace
