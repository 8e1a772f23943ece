// The plain turret: it watches for the knife in its radius, turns within its limits, aims along
// its barrel, fires its volley, reloads, and is switched off by a knife stuck in its brain.
#include "game/world/mobs/turrets/TurretBrainAiModule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/runtime/Time.h"
#include "game/knife/Knife.h"
#include "game/knife/KnifeController.h"
#include "game/world/mobs/projectiles/Projectile.h"
#include "game/world/mobs/projectiles/ProjectileSpawner.h"
#include "game/world/mobs/turrets/TurretMob.h"
#include "game/world/triggers/PlaceTransformNotificationReciever.h"
#include "tests/game/knife/KnifeTestScene.h"
#include "tests/game/world/mobs/MobTestScene.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using State = TurretBrainAiModuleBase::AiState;
// One frame is 0.02 s. The time checks allow a frame or two of slack because states change on
// whole frames.
constexpr float kDt = 1.0f / 50.0f;
constexpr int kShotLayer = 20;

// Sets up a knife as the target and a turret of nested objects: the tower turns and carries the
// gun, and the gun carries the laser and the spawner. Each test places the knife first and then
// activates the turret, so the module's first frame already sees the target where the test wants
// it.
class TurretBrainTest : public mob_test::MobScene {
protected:
    void SetUp() override {
        MobScene::SetUp();
        knife_test::SetKnifeLayers();
        // The shots hardly move, so the second of a volley appears on top of the first. Without
        // these two exclusions they could push each other, or the knife, about.
        engine::Project::Get().SetLayersCollide(kShotLayer, kShotLayer, false);
        engine::Project::Get().SetLayersCollide(kShotLayer, Knife::ACTIVE_LAYER, false);
        rig = std::make_unique<knife_test::InputRig>();
        knife = knife_test::MakeKnife();
        knife->rigidbody->SetCenterOfMass({0, 0, 0});
        rig->controller->SetKnife(knife);
        GameObject* go = GameObject::Create("Bolt", engine::World::Get().dormantScene());
        go->SetLayer(kShotLayer);
        go->AddComponent<engine::RigidBody>()->SetUseGravity(false);
        bolt = go->AddComponent<Projectile>();
        bolt->rigidbody = go->GetComponent<engine::RigidBody>();
        auto* sphere = go->AddComponent<engine::SphereCollider>();
        sphere->SetRadius(0.05f);
        bolt->collider = sphere;
        // At this speed a shot drifts 0.01 units in 10 s and its lifetime outlasts the tests, so
        // shots stay active near the muzzle and Shots() gives the total fired.
        bolt->speed = 0.001f;
        bolt->lifetime = 100.0f;

        turret = MakeMob<TurretMob>("Turret", {});
        GameObject* t = turret->gameObject();
        GameObject* tower = GameObject::Create("Tower", level);
        tower->transform()->SetParent(t->transform(), false);
        GameObject* gun = GameObject::Create("Gun", level);
        gun->transform()->SetParent(tower->transform(), false);
        // The offset runs along the barrel, so the gun's line passes through the tower's pivot.
        // For a knife at (5, 2) the tower settles near atan(2 / 5), about 22 degrees, inside the
        // limits.
        gun->transform()->SetLocalPosition({0.8f, 0, 0});
        auto* spawner = gun->AddComponent<ProjectileSpawner>();
        spawner->projectilePrefab = bolt;
        GameObject* brainObject = GameObject::Create("Brain", level);
        brainObject->transform()->SetParent(t->transform(), false);
        brain = brainObject->AddComponent<PlaceTransformNotificationReciever>();
        GameObject* laserObject = GameObject::Create("Laser", level);
        laserObject->transform()->SetParent(gun->transform(), false);
        laser = laserObject->AddComponent<engine::LineRenderer>();
        laser->SetPositionCount(2);
        laser->SetEnabled(false);

        module = t->AddComponent<TurretBrainAiModule>();
        module->attackRadius = 10.0f;
        module->minMaxAngles = {-30.0f, 60.0f};
        // In degrees a second, so at most 1.8 degrees a frame; a swing from 0 to the 60 degree
        // limit needs about 34 frames.
        module->rotationSpeed = 90.0f;
        module->projectilesPerShot = 2;
        module->aimTime = 0.5f;
        module->shotPrepareTime = 0.4f;
        module->shotTime = 0.3f;
        module->reloadTime = 1.0f;
        module->knifeUnstuckCooldownTime = 0.5f;
        // Both knife layers are in the mask, so the view ray can meet the knife on either of them.
        module->targetViewRayMask = (1u << Knife::ACTIVE_LAYER) | (1u << Knife::DISABLED_LAYER);
        module->turretRoot = tower->transform();
        module->gunRoot = gun->transform();
        module->laser = laser;
        module->projectileSpawner = spawner;
        module->brainKnifePlaceNotificationReciever = brain;
    }
    void KnifeAt(Vector3 p) {
        knife->rigidbody->SetPosition(p);
        // Clears leftover motion, which would otherwise carry the knife away from the spot just
        // set.
        knife->rigidbody->SetVelocity(Vector3::zero());
    }
    static int Shots() {
        int n = 0;
        for (Projectile* p : engine::FindObjectsOfType<Projectile>()) n += p->gameObject()->activeInHierarchy();
        return n;
    }
    float TowerAngle() const {
        // Euler angles come back as 0 to 360, while the limits are signed: 330 becomes -30 and can
        // be compared with them.
        const float z = module->turretRoot->localEulerAngles().z;
        return z > 180.0f ? z - 360.0f : z;
    }
    // Runs frames until the state is reached; the frames it took, or -1.
    int RunUntil(State state, int limit = 500) {
        // The state is tested before the frame is run, so a state already reached gives 0. The
        // default limit is 10 s of game time, and callers check for -1 by asking for at least 0.
        for (int i = 0; i < limit; ++i) {
            if (module->State() == state) return i;
            Frame(kDt);
        }
        return -1;
    }

    std::unique_ptr<knife_test::InputRig> rig;
    Knife* knife = nullptr;
    Projectile* bolt = nullptr;
    TurretMob* turret = nullptr;
    TurretBrainAiModule* module = nullptr;
    PlaceTransformNotificationReciever* brain = nullptr;
    engine::LineRenderer* laser = nullptr;
};

TEST_F(TurretBrainTest, WatchesAimsFiresItsVolleyAndReloads) {
    KnifeAt({5, 2, 0});
    turret->gameObject()->SetActive(true);
    ASSERT_EQ(module->State(), State::Idle);
    EXPECT_EQ(module->ShotsLeft(), 2);
    ASSERT_GE(RunUntil(State::Fire), 0) << "tower at " << TowerAngle();
    const Vector3 gun = module->gunRoot->position();
    const Vector3 toKnife = (Vector3(5, 2, 0) - gun).normalized();
    EXPECT_LT(Vector3::Angle(module->gunRoot->right(), toKnife), 10.0f) << "the barrel is on the knife";
    // One frame is far less than the 0.4 s of preparation, so the laser is on and no shot is out
    // yet.
    Frame(kDt);
    EXPECT_TRUE(laser->enabled()) << "the laser shows while the shot is prepared";
    EXPECT_EQ(Shots(), 0);
    ASSERT_GE(RunUntil(State::Reloading), 0);
    EXPECT_EQ(Shots(), 2);
    EXPECT_FALSE(laser->enabled());
    EXPECT_EQ(module->ShotsLeft(), 0);
    const int reload = RunUntil(State::Idle);
    // The reload should take 1.0 / 0.02 = 50 frames; two and a half frames of error are allowed.
    EXPECT_NEAR(reload * kDt, 1.0f, 2.5f * kDt);
    EXPECT_EQ(module->ShotsLeft(), 2);
}

TEST_F(TurretBrainTest, TurnsNoFurtherThanItsLimitAndNeverFiresAtAKnifeItCannotReach) {
    // Seen from the pivot the knife stands at about 88 degrees, and at a distance of 8 it is
    // inside the radius of 10. The tower stops at 60, leaving the barrel nearly 30 degrees off, so
    // it is the aim and not the range that holds the fire.
    KnifeAt({0.3f, 8, 0});  // nearly straight up
    turret->gameObject()->SetActive(true);
    Frames(250, kDt);
    EXPECT_NEAR(TowerAngle(), 60.0f, 0.01f);
    EXPECT_EQ(module->State(), State::Idle) << "the barrel never reaches the resting knife";
    EXPECT_EQ(Shots(), 0);
}

TEST_F(TurretBrainTest, AKnifeAtTheRadiusIsOutOfRange) {
    // The distance equals attackRadius exactly, which pins the comparison as strict. At 9.9 the
    // same level line of sight leads to a shot.
    KnifeAt({10, 0, 0});
    turret->gameObject()->SetActive(true);
    Frames(100, kDt);
    EXPECT_EQ(module->TargetGunDir(), engine::Vector2(0, 0)) << "it never looked";
    KnifeAt({9.9f, 0, 0});
    EXPECT_GE(RunUntil(State::Fire), 0);
}

TEST_F(TurretBrainTest, AKnifeInTheBrainSwitchesItOffUntilACooldownAfterItLeaves) {
    KnifeAt({5, 2, 0});
    turret->gameObject()->SetActive(true);
    ASSERT_GE(RunUntil(State::Reloading), 0);
    ASSERT_GE(RunUntil(State::Fire), 0);
    // These 0.8 s fall between the first shot, due by 0.4 + 0.3 = 0.7 s, and the second, due at
    // 1.0 s. With the two shots of the volley before, that makes three.
    Frames(40, kDt);  // the prepare time and one shot time over: the first shot of the volley out
    const int firedBefore = Shots();
    ASSERT_EQ(firedBefore, 3);
    // The event is raised by hand and the knife itself stays at (5, 2), in range and in line. Only
    // the disabled state can keep the turret quiet for the next 4 s.
    brain->Placed.Raise(knife);
    EXPECT_EQ(module->State(), State::DisabledByKnife);
    EXPECT_FALSE(laser->enabled());
    const float angle = TowerAngle();
    Frames(200, kDt);
    EXPECT_EQ(Shots(), firedBefore) << "a disabled turret does not fire";
    EXPECT_NEAR(TowerAngle(), angle, 0.5f) << "nor turn";
    brain->Removed.Raise(knife);
    EXPECT_EQ(module->State(), State::KnifeRemoveCooldown);
    const int cooldown = RunUntil(State::Idle);
    // The cooldown of 0.5 s is 25 frames, counted from the removal and not from when the knife
    // went in.
    EXPECT_NEAR(cooldown * kDt, 0.5f, 1.5f * kDt);
    // It resumes its volley with the one shot left, without preparing again.
    ASSERT_GE(RunUntil(State::Reloading), 0);
    // The volley holds two shots and one went out before the knife struck, so a turret that
    // refilled on waking would show one too many here.
    EXPECT_EQ(Shots(), firedBefore + 1);
}

}  // namespace
