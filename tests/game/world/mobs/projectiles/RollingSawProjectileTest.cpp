// The mortar's rolling saw and the volley spawner: falling, rolling to the target's side, the
// stall and lifetime ends, ending on a hit, and the volley cycle's timing and sounds.
#include "game/world/mobs/projectiles/RollingSawProjectile.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "game/audio/SoundIds.h"
#include "game/core/PoolManager.h"
#include "game/knife/KnifeDamager.h"
#include "game/world/damage/ObjectsDamager.h"
#include "game/world/mobs/projectiles/AutoProjectileSpawner.h"
#include "game/world/mobs/projectiles/Projectile.h"
#include "game/world/mobs/projectiles/ProjectileSpawner.h"
#include "game/world/objects/AttackDataBehaviour.h"
#include "tests/game/knife/KnifeTestScene.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Vector3;
// At 60 frames a second the frame counts below turn into time: Frames(30, kDt) is half a second,
// in which a saw rolling at 3 units a second covers 1.5 units.
constexpr float kDt = 1.0f / 60.0f;
constexpr int kGroundLayer = 10;

// Builds a saw template in the dormant scene; each test fires copies of it through a mortar and
// steps frames. Template fields a test wants different must be changed before the first Fire, as
// the lifetime test does with the layer mask.
class RollingSawTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        knife_test::SetKnifeLayers();
        // Posted counts over the whole audio record, so the exact counts in the tests need it
        // empty at the start.
        engine::AudioEngine::ClearRecord();
        // Centred half a unit down and one unit thick, so its top lies at y 0, and a saw of radius
        // 0.3 rests with its centre near 0.3.
        GameObject* ground = knife_test::MakeSurface("Ground", {0, -0.5f, 0}, {40, 1, 4}, nullptr, false);
        ground->SetLayer(kGroundLayer);
        GameObject* go = GameObject::Create("Saw", engine::World::Get().dormantScene());
        auto* body = go->AddComponent<engine::RigidBody>();
        // A zero threshold keeps physics from putting the slow or resting body to sleep, so the
        // stall end is tested on a body that is still simulated.
        body->SetSleepThreshold(0.0f);
        auto* sphere = go->AddComponent<engine::SphereCollider>();
        sphere->SetRadius(0.3f);
        prefab = go->AddComponent<RollingSawProjectile>();
        prefab->rigidbody = body;
        prefab->collider = sphere;
        prefab->rollingSpeed = 3.0f;
        prefab->lifeTime = 6.0f;
        // A free roll moves 3 / 60 = 0.05 units a frame, far above this value, so a rolling saw is
        // not mistaken for a stalled one.
        prefab->destroyMoveThresh = 0.0001f;
        prefab->destroyMoveTimer = 0.5f;
        prefab->rollingLayerMask = 1u << kGroundLayer;
        prefab->knifeDamager = go->AddComponent<KnifeDamager>();
        // The template's own damage. The powered test expects 9 while the shot flies and this 2
        // again once it has ended.
        prefab->knifeDamager->damage = 2;
        prefab->objectsDamager = go->AddComponent<ObjectsDamager>();
    }
    ProjectileSpawner* MakeMortar(Vector3 position, GameObject* provider = nullptr) {
        GameObject* go = GameObject::Create("Mortar");
        // Kept inactive until the prefab and provider are set, so that whatever runs on activation
        // finds them in place.
        go->SetActive(false);
        go->transform()->SetPosition(position);
        auto* spawner = go->AddComponent<ProjectileSpawner>();
        spawner->projectilePrefab = prefab;
        if (provider) {
            spawner->useAttackDataProvider = true;
            spawner->attackDataProviderObject = provider;
        }
        go->SetActive(true);
        return spawner;
    }
    static int Posted(uint32_t id) {
        int n = 0;
        for (const auto& call : engine::AudioEngine::Record()) n += call.kind == engine::AudioCallKind::PostEvent && call.id == id;
        return n;
    }
    // Gives null if the mortar's projectile is not a rolling saw. The listener keeps the raw
    // pointer, so the counter has to outlive every end event of that saw.
    RollingSawProjectile* Fire(ProjectileSpawner* mortar, Vector3 at, int* ends) {
        auto* saw = dynamic_cast<RollingSawProjectile*>(mortar->Fire(at));
        if (saw && ends) saw->OnDestroy.AddListener([ends] { ++*ends; });
        return saw;
    }

    RollingSawProjectile* prefab = nullptr;
};

TEST_F(RollingSawTest, FallsThenRollsTowardsTheTargetsSideAndEndsWhenItStalls) {
    ProjectileSpawner* mortar = MakeMortar({0, 2, 0});
    int ends = 0;
    RollingSawProjectile* saw = Fire(mortar, {-6, 5, 0}, &ends);
    EXPECT_EQ(saw->rigidbody->velocity(), Vector3::zero()) << "no launch velocity";
    Frames(10, kDt);
    EXPECT_FALSE(saw->isGrounded);
    EXPECT_LT(saw->transform()->position().y, 2.0f) << "it falls";
    Frames(50, kDt);
    ASSERT_TRUE(saw->isGrounded);
    EXPECT_EQ(saw->rollDirection, Vector3(-1, 0, 0)) << "straight left, whatever the target's height";
    EXPECT_EQ(Posted(SoundIds::EVENTS::ROLLINGMINESAWPROJECTILE_ROLL), 1);
    const float x0 = saw->transform()->position().x;
    // Half a second at 3 units a second to the left gives x0 - 1.5; the 0.2 leaves room for the
    // physics.
    Frames(30, kDt);
    EXPECT_NEAR(saw->transform()->position().x, x0 - 1.5f, 0.2f);
    EXPECT_EQ(ends, 0);

    // The wall's near face is 0.75 from the saw's centre, so a radius of 0.3 leaves a gap of 0.45,
    // about 9 frames of rolling. The 0.5 s stall timer then fits well within the 120 frames. Only
    // 3.5 s have passed by the end, so the 6 s lifetime cannot be what ends the saw.
    knife_test::MakeSurface("Wall", {saw->transform()->position().x - 1.0f, 1, 0}, {0.5f, 2, 4}, nullptr, false);
    Frames(120, kDt);
    EXPECT_EQ(ends, 1) << "pressed against the wall it no longer moves";
    EXPECT_TRUE(saw->isDestroyed);
    EXPECT_FALSE(saw->gameObject()->activeSelf());
    EXPECT_EQ(Posted(SoundIds::EVENTS::EXPLOSION_SAWPROJECTILE), 1);
    // The pool is keyed by the template's instance id, so the finished copy is looked up under the
    // prefab and not under itself.
    EXPECT_EQ(PoolManager::StackSize(prefab->GetInstanceID()), 1u);
}

TEST_F(RollingSawTest, TargetStraightBelowStallsOnceTheTimerRunsOut) {
    ProjectileSpawner* mortar = MakeMortar({0, 0.5f, 0});
    int ends = 0;
    RollingSawProjectile* saw = Fire(mortar, {0, -3, 0}, &ends);
    // The saw starts 0.2 above its resting height and lands quickly. These 20 frames are 0.33 s,
    // still short of the 0.5 s timer; the 30 that follow bring the total to 0.83 s, past it but
    // far from the lifetime.
    Frames(20, kDt);
    ASSERT_TRUE(saw->isGrounded);
    // Only the sideways offset picks the direction, and here it is 0, so the saw gets no side to
    // roll to and stays put.
    EXPECT_EQ(saw->rollDirection, Vector3::zero());
    EXPECT_EQ(ends, 0) << "the stall test waits for its timer";
    Frames(30, kDt);
    EXPECT_EQ(ends, 1);
}

TEST_F(RollingSawTest, LifetimeEndsASawThatNeverLands) {
    // With no layer in the mask nothing counts as ground, even the surface under the mortar. The
    // saw stays ungrounded, and the test expects the 0.5 s stall rule to leave it alone for the
    // first 5 s. The extra 70 frames reach 6.17 s, just over the lifetime.
    prefab->rollingLayerMask = 0;
    ProjectileSpawner* mortar = MakeMortar({0, 1, 0});
    int ends = 0;
    RollingSawProjectile* saw = Fire(mortar, {5, 0, 0}, &ends);
    Frames(5 * 60, kDt);
    EXPECT_FALSE(saw->isGrounded);
    EXPECT_EQ(ends, 0);
    Frames(70, kDt);
    EXPECT_EQ(ends, 1);
}

TEST_F(RollingSawTest, AHitEndsItOnceAndItsPoweredDamageGoesBackToTheTemplates) {
    GameObject* provider = GameObject::Create("Attacker");
    provider->AddComponent<AttackDataBehaviour>()->attackPower = 9;
    ProjectileSpawner* strong = MakeMortar({0, 1, 0}, provider);
    int ends = 0;
    RollingSawProjectile* saw = Fire(strong, {5, 0, 0}, &ends);
    EXPECT_EQ(saw->knifeDamager->damage, 9);
    // Three ends are tried. The first hit ends the saw, raises OnDestroy and sounds; the second
    // event has no listener left; the direct Destroy sounds again but raises nothing. That makes
    // one end and two sounds.
    saw->objectsDamager->Damaged.Raise();
    saw->knifeDamager->Damaged.Raise();  // heard no more: the saw is pooled
    saw->Destroy();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(Posted(SoundIds::EVENTS::EXPLOSION_SAWPROJECTILE), 2) << "every end call sounds";
    // Checked before the next shot, so the damage has to be restored when the saw ends and not
    // when it is fired again.
    EXPECT_EQ(saw->knifeDamager->damage, 2);

    // A different mortar with the same prefab draws from the same pool, so the very same saw must
    // come back, with its flags cleared and both timers full.
    ProjectileSpawner* plain = MakeMortar({0, 1, 0});
    int laterEnds = 0;
    RollingSawProjectile* again = Fire(plain, {5, 0, 0}, &laterEnds);
    ASSERT_EQ(again, saw);
    EXPECT_EQ(again->knifeDamager->damage, 2);
    EXPECT_FALSE(again->isDestroyed);
    EXPECT_FALSE(again->isGrounded);
    EXPECT_FLOAT_EQ(again->lifeTimer, 6.0f);
    EXPECT_FLOAT_EQ(again->destroyTimer, 0.5f);
    // The damager went unheard after the first end, so this shows that firing again hooks the saw
    // back up to it.
    again->knifeDamager->Damaged.Raise();
    EXPECT_EQ(laterEnds, 1);
}

// Reuses the saw fixture for its cleared audio record and its Posted counter, and adds a gun that
// fires simple bolts by itself.
class AutoProjectileSpawnerTest : public RollingSawTest {
protected:
    void SetUp() override {
        RollingSawTest::SetUp();
        GameObject* go = GameObject::Create("Bolt", engine::World::Get().dormantScene());
        go->AddComponent<engine::RigidBody>()->SetUseGravity(false);
        bolt = go->AddComponent<Projectile>();
        bolt->rigidbody = go->GetComponent<engine::RigidBody>();
        auto* sphere = go->AddComponent<engine::SphereCollider>();
        sphere->SetRadius(0.1f);  // shots of a volley fly a unit apart
        bolt->collider = sphere;
        bolt->speed = 2.0f;
        // Longer than any run here, so no bolt expires and the count of active bolts equals the
        // shots fired.
        bolt->lifetime = 100.0f;
        GameObject* gun = GameObject::Create("Gun");
        gun->SetActive(false);
        gun->transform()->SetPosition({0, 5, 0});
        spawner = gun->AddComponent<ProjectileSpawner>();
        spawner->projectilePrefab = bolt;
        auto_ = gun->AddComponent<AutoProjectileSpawner>();
        auto_->fireCount = 2;
        auto_->fireDelay = 0.5f;
        auto_->reloadTime = 1.0f;
        auto_->fireDirection = {0, 1};
        auto_->spawner = spawner;
        gun->SetActive(true);
        // Were the delay read again during the cycle, the second shot would come almost at once
        // and the check at 0.42 s would find two.
        auto_->fireDelay = 0.01f;  // read when made: no effect
    }
    static int Shots() {
        int n = 0;
        for (Projectile* p : engine::FindObjectsOfType<Projectile>()) n += p->gameObject()->activeInHierarchy();
        return n;
    }

    Projectile* bolt = nullptr;
    ProjectileSpawner* spawner = nullptr;
    AutoProjectileSpawner* auto_ = nullptr;
};

// The delay follows each of the two shots, then comes the reload: 0.5 + 0.5 + 1.0 = 2.0 s from
// volley to volley. So the third shot is missing at 1.9 s and there at 2.1 s.
TEST_F(AutoProjectileSpawnerTest, FiresVolleysWithASoundBeforeEachButTheFirst) {
    const uint32_t prepare = SoundIds::EVENTS::MINESAWSPAWNER_PREPAREPROJECTILE;
    Frame(kDt);
    EXPECT_EQ(Shots(), 1);
    Frames(24, kDt);  // 0.42 s
    EXPECT_EQ(Shots(), 1);
    Frames(12, kDt);  // 0.62 s
    EXPECT_EQ(Shots(), 2);
    Frames(78, kDt);  // 1.9 s
    EXPECT_EQ(Shots(), 2);
    EXPECT_EQ(Posted(prepare), 0);
    Frames(12, kDt);  // 2.1 s
    EXPECT_EQ(Shots(), 3);
    EXPECT_EQ(Posted(prepare), 1);
    for (Projectile* p : engine::FindObjectsOfType<Projectile>()) {
        if (!p->gameObject()->activeInHierarchy()) continue;
        EXPECT_GT(p->rigidbody->velocity().y, 1.9f) << "fired upwards";
    }

    auto_->gameObject()->SetActive(false);
    auto_->gameObject()->SetActive(true);
    // Five seconds would hold two more volleys if switching the gun back on restarted the cycle.
    Frames(300, kDt);
    EXPECT_EQ(Shots(), 3) << "switched off, the cycle ends for good";
}

}  // namespace
