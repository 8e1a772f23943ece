/*
 * Checks a pooled token that flies to a target and goes back to its pool. The fixture builds a
 * token with a 0.25 s move tween and a child particle system. Fly hands the motion to the tween
 * and returns a promise for its end. PushToPool stops the emission and, on an active token, waits
 * for the living particles before the object is switched off and stacked.
 */
#include "game/ui/tweens/ExpFlyObj.h"

#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "engine/runtime/GameObject.h"
#include "game/core/PoolManager.h"
#include "tests/support/TestWorld.h"

namespace {

class ExpFlyObjTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        auto* go = engine::GameObject::Create("Exp");
        // Kept inactive until the fields are set, so the components wake fully configured.
        go->SetActive(false);
        token = go->AddComponent<ExpFlyObj>();
        token->SetPoolId(0xE4F1);
        token->moveTween = go->AddComponent<UIMoveTween>();
        token->moveTween->duration = 0.25f;
        token->moveTween->speedCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        token->moveTween->dispRandomAmp = {1.0f, 1.0f};
        auto* particles = engine::GameObject::Create("Sparks");
        particles->transform()->SetParent(go->transform());
        token->particle = particles->AddComponent<engine::ParticleSystem>();
        token->particle->main().startLifetime = 0.5f;
        token->particle->emission().rateOverTime = 50.0f;
        go->SetActive(true);
    }
    size_t Pooled() const { return PoolManager::StackSize(0xE4F1); }

    ExpFlyObj* token = nullptr;
};

TEST_F(ExpFlyObjTest, FliesFromWhereItIsToTheTargetAndSettles) {
    token->transform()->SetPosition({5.0f, 5.0f, 0.0f});
    auto* target = engine::GameObject::Create("Bar")->transform();
    target->SetPosition({50.0f, 5.0f, 0.0f});
    auto promise = token->Fly(target);
    // An empty start makes the tween begin at the token's own position.
    EXPECT_EQ(token->moveTween->moveFrom.get(), nullptr);
    Frames(20);
    EXPECT_TRUE(promise.IsResolved());
    EXPECT_EQ(token->transform()->position(), engine::Vector3(50.0f, 5.0f, 0.0f));
}

TEST_F(ExpFlyObjTest, BackToThePoolOnceItsParticlesHaveDied) {
    // Ten frames at 50 particles a second leave some alive, so the push has something to wait for.
    Frames(10);
    ASSERT_TRUE(token->particle->IsAlive(true));
    token->PushToPool();
    EXPECT_EQ(Pooled(), 0u);
    EXPECT_FALSE(token->particle->isEmitting());
    // The last particle lives 0.5 s, or 30 frames; 45 leave a margin.
    Frames(45);
    EXPECT_EQ(Pooled(), 1u);
    EXPECT_FALSE(token->gameObject()->activeSelf());
}

TEST_F(ExpFlyObjTest, AnInactiveTokenGoesBackAtOnce) {
    token->gameObject()->SetActive(false);
    token->PushToPool();
    EXPECT_EQ(Pooled(), 1u);
}

}  // namespace
