// Resource and star pickups: what collecting one plays and where it goes, and the physical
// pickup that cannot be collected in its first half second and changes its ground layer on
// its first contact.
#include "game/world/pickups/GatherableResource.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioId.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Project.h"
#include "engine/runtime/World.h"
#include "game/core/PoolManager.h"
#include "game/knife/Knife.h"
#include "game/world/pickups/GatherablePhysicalResource.h"
#include "game/world/pickups/GatherableStar.h"
#include "tests/game/knife/KnifeTestScene.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vector3;

// The two layers must differ, or neither the change on contact nor the reset could be seen.
constexpr int kDefaultLayer = 12;
constexpr int kOnCollisionLayer = 13;

class GatherableResourceTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        knife_test::SetKnifeLayers();
        // The record is shared by all tests, and these check its exact size, so it has to start
        // empty.
        engine::AudioEngine::ClearRecord();
        // The effect template lives in the dormant scene, where the search for live particles does
        // not count it.
        auto* dormant = engine::World::Get().dormantScene();
        effect = engine::GameObject::Create("PickEffect", dormant)->AddComponent<PoolableParticles>();
    }
    void TearDown() override {
        TestWorld::TearDown();
        // Project settings outlive the world, so they are put back here to keep one test's changes
        // from the next.
        engine::Project::Get().ResetToDefaults();
    }

    // A pooled coin template in the dormant scene, the way resource records hold them.
    GatherableResource* CoinTemplate() {
        auto* go = engine::GameObject::Create("Coin", engine::World::Get().dormantScene());
        go->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
        auto* pooled = go->AddComponent<PoolableBehaviour>();
        auto* coin = go->AddComponent<GatherableResource>();
        coin->resourceType = ResourceType::Coin;
        // The coin refers to the poolable on its own object, which is what goes back to the pool
        // when it is collected.
        coin->poolableBehaviour = pooled;
        coin->pickEffect = effect;
        coin->pickSound.name = "Play_coin_pick";
        return coin;
    }
    // A physical pickup resting in the air beside a knife that its trigger reaches.
    GatherablePhysicalResource* PhysicalPickup(Vector3 position, bool gravity) {
        auto* go = engine::GameObject::Create("Gem");
        // Off until every field is set, because enabling puts the ground on its default layer and
        // turns the trigger off.
        go->SetActive(false);
        go->transform()->SetPosition(position);
        auto* body = go->AddComponent<engine::RigidBody>();
        body->SetUseGravity(gravity);
        // Without gravity the pickup hangs still. A zero threshold keeps its body from falling
        // asleep before the trigger comes on.
        body->SetSleepThreshold(0.0f);
        auto* trigger = go->AddComponent<engine::SphereCollider>();
        trigger->SetIsTrigger(true);
        trigger->SetRadius(0.6f);
        auto* ground = engine::GameObject::Create("Ground");
        // The solid box sits on a child so that its layer can change without touching the pickup's
        // own. Passing false keeps the local position, so the box stays centred on the pickup.
        ground->transform()->SetParent(go->transform(), false);
        auto* groundCollider = ground->AddComponent<engine::BoxCollider>();
        groundCollider->SetSize({0.2f, 0.2f, 0.2f});
        auto* pickup = go->AddComponent<GatherablePhysicalResource>();
        pickup->resourceType = ResourceType::Gem;
        pickup->mTrigger = trigger;
        pickup->trigger = trigger;
        pickup->groundCollider = groundCollider;
        pickup->rigidbody = body;
        pickup->defaultLayer = kDefaultLayer;
        pickup->onCollisionLayer = kOnCollisionLayer;
        go->SetActive(true);
        return pickup;
    }
    // Reads the layer of the child that holds the solid box, not that of the pickup.
    static int GroundLayer(GatherablePhysicalResource* pickup) {
        return pickup->groundCollider->gameObject()->layer();
    }

    PoolableParticles* effect = nullptr;
};

TEST_F(GatherableResourceTest, ACollectedResourcePlaysItsEffectAndSoundAndGoesBackToItsPool) {
    GatherableResource* coinTemplate = CoinTemplate();
    // Pools are keyed by the instance id of the template's poolable, so the id is taken from the
    // template and not from the copy.
    const uint64_t poolId = coinTemplate->poolableBehaviour->GetInstanceID();
    PoolableBehaviour* taken = PoolManager::Pool(coinTemplate->poolableBehaviour.get(), Vector3{2, 3, 0},
                                                 engine::Quaternion::identity());
    ASSERT_NE(taken, nullptr);
    auto* coin = taken->GetComponent<GatherableResource>();
    EXPECT_EQ(coin->GetResourceType(), ResourceType::Coin);
    Knife* knife = knife_test::MakeKnife({}, {2, 3, 0});

    // The contact is handed over directly, so the whole collection happens inside this call and no
    // frame has to run.
    knife->OnTriggerEnter(coin->Trigger());
    EXPECT_TRUE(coin->IsGathered());
    EXPECT_FALSE(coin->gameObject()->activeSelf());
    EXPECT_EQ(PoolManager::StackSize(poolId), 1u) << "back in the coin pool";

    const auto shown = engine::FindObjectsOfType<PoolableParticles>();
    ASSERT_EQ(shown.size(), 1u) << "one pick effect from its pool";
    EXPECT_EQ(shown[0]->transform()->position(), (Vector3{2, 3, 0}));
    // A copy carries its template's instance id as pool id, which shows that it came from this
    // effect and no other.
    EXPECT_EQ(shown[0]->PoolId(), effect->GetInstanceID());

    ASSERT_EQ(engine::AudioEngine::Record().size(), 1u);
    const engine::AudioCall& sound = engine::AudioEngine::Record()[0];
    EXPECT_EQ(sound.kind, engine::AudioCallKind::PostEvent);
    EXPECT_EQ(sound.id, engine::AudioIdFromName("Play_coin_pick"));
    EXPECT_EQ(sound.objectId, coin->gameObject()->GetInstanceID()) << "posted on the pickup itself";

    // The stack held one object, so the pool hands out that same one and the coin pointer is still
    // good. Enabling it again is what clears the gathered state.
    PoolableBehaviour* again = PoolManager::Pool(coinTemplate->poolableBehaviour.get());
    EXPECT_EQ(again, taken);
    EXPECT_FALSE(coin->IsGathered()) << "collectable again once reused";
}

TEST_F(GatherableResourceTest, AStarOnlyDisappears) {
    auto* go = engine::GameObject::Create("Star");
    go->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
    auto* star = go->AddComponent<GatherableStar>();
    Knife* knife = knife_test::MakeKnife();
    knife->OnTriggerEnter(star->Trigger());
    EXPECT_TRUE(star->IsGathered());
    EXPECT_FALSE(go->activeSelf());
    // SetUp emptied the record, so the star itself posted nothing.
    EXPECT_TRUE(engine::AudioEngine::Record().empty());
}

TEST_F(GatherableResourceTest, APhysicalPickupCannotBeCollectedInItsFirstHalfSecond) {
    Knife* knife = knife_test::MakeKnife({}, {0, 0, 0});
    // The centres are 0.4 apart and the trigger radius is 0.6, so they overlap from the start.
    // Only the disabled trigger holds the collection back.
    GatherablePhysicalResource* gem = PhysicalPickup({0.4f, 0, 0}, false);  // trigger over the knife
    int entered = 0;
    knife->TriggerEntered.Subscribe([&](KnifeTrigger*) { ++entered; });
    EXPECT_FALSE(gem->trigger->enabled());

    // A frame is 1/60 s: 27 frames stop short of the half second, and the 9 more make 36, safely
    // past it. The margins keep the test from depending on the exact frame in which the trigger
    // comes on.
    for (int i = 0; i < 27; ++i) Frame();  // 0.45 s
    EXPECT_FALSE(gem->IsGathered());
    EXPECT_EQ(entered, 0);
    for (int i = 0; i < 9; ++i) Frame();  // 0.6 s
    EXPECT_TRUE(gem->trigger->enabled());
    EXPECT_TRUE(gem->IsGathered());
    // The knife has not moved, yet turning the trigger on counts as an entry, and as one only.
    EXPECT_EQ(entered, 1);
}

TEST_F(GatherableResourceTest, TheGroundLayerChangesOnTheFirstContactAndResetsWhenReused) {
    // The floor's top is at height 0 and the gem's box reaches 0.1 below its centre, so it falls
    // 0.9. At normal gravity that takes about 0.43 s, or 26 frames, well within the 60 allowed
    // below.
    knife_test::MakeSurface("Floor", {0, -0.5f, 0}, {10, 1, 1}, nullptr, false);
    GatherablePhysicalResource* gem = PhysicalPickup({0, 1, 0}, true);
    EXPECT_EQ(GroundLayer(gem), kDefaultLayer);
    // Stops at the first change of layer. If the gem never lands, the loop still ends and the next
    // check fails.
    for (int i = 0; i < 60 && GroundLayer(gem) == kDefaultLayer; ++i) Frame();
    EXPECT_EQ(GroundLayer(gem), kOnCollisionLayer) << "it landed";

    // Gives the body a speed to lose, otherwise the zero velocity after reuse would prove nothing.
    gem->rigidbody->SetVelocity({3, 0, 0});
    gem->gameObject()->SetActive(false);
    gem->gameObject()->SetActive(true);  // taken from the pool again
    EXPECT_EQ(GroundLayer(gem), kDefaultLayer);
    EXPECT_EQ(gem->rigidbody->velocity(), Vector3::zero());
    EXPECT_FALSE(gem->trigger->enabled());
    EXPECT_FALSE(gem->IsGathered());
}

}  // namespace
