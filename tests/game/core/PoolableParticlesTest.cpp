/*
 * Checks that a pooled particle effect goes back to its pool by itself: a frame with live
 * particles leaves it active, and the first frame without particles switches it off and makes it
 * available to the next Pool call.
 */
#include "game/core/PoolableParticles.h"

#include <gtest/gtest.h>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "game/core/PoolManager.h"
#include "tests/support/TestWorld.h"

namespace {

class PoolableParticlesTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        auto* go = engine::GameObject::Create("Hit", engine::World::Get().dormantScene());
        auto* system = go->AddComponent<engine::ParticleSystem>();
        // With play on awake the system could emit by itself, and the frame checks would no longer
        // depend on Emit and Clear alone.
        system->main().playOnAwake = false;
        prefab = go->AddComponent<PoolableParticles>();
        prefab->particleSystem = system;
    }
    PoolableParticles* prefab = nullptr;
};

TEST_F(PoolableParticlesTest, ReturnsToThePoolInTheFirstFrameWithoutParticles) {
    PoolableParticles* effect = PoolManager::Pool(prefab);
    ASSERT_NE(effect, nullptr);
    ASSERT_NE(effect->particleSystem.get(), prefab->particleSystem.get());  // the copy watches its own
    effect->particleSystem->Emit(3);
    Frame();
    EXPECT_TRUE(effect->gameObject()->activeSelf());

    effect->particleSystem->Clear();
    Frame();
    EXPECT_FALSE(effect->gameObject()->activeSelf());
    EXPECT_EQ(PoolManager::Pool(prefab), effect);
}

}  // namespace
