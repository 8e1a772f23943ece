// The firing modules on a mortar: the cool-downs counted from the last shot, the distance ring,
// the power lent to the shots, and the turning tower that aims within its limits and fires on
// its animation's event.
#include "game/world/mobs/projectiles/ProjectileFiringAIModule.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Time.h"
#include "game/knife/Knife.h"
#include "game/knife/KnifeController.h"
#include "game/world/mobs/projectiles/Projectile.h"
#include "game/world/mobs/projectiles/ProjectileSpawner.h"
#include "game/world/mobs/projectiles/RotatingProjectileFiringAIModule.h"
#include "game/world/mobs/projectiles/SawMortar.h"
#include "tests/game/knife/KnifeTestScene.h"
#include "tests/game/world/mobs/MobTestScene.h"

namespace {

using engine::GameObject;
using engine::Vector3;
constexpr float kDt = 1.0f / 50.0f;
constexpr int kShotLayer = 20;  // shots pile up where they are fired, so they pass through each other

class ProjectileFiringTest : public mob_test::MobScene {
protected:
    void SetUp() override {
        MobScene::SetUp();
        knife_test::SetKnifeLayers();
        rig = std::make_unique<knife_test::InputRig>();
        knife = knife_test::MakeKnife();
        knife->rigidbody->SetCenterOfMass({0, 0, 0});
        rig->controller->SetKnife(knife);
        GameObject* go = GameObject::Create("Bolt", engine::World::Get().dormantScene());
        go->AddComponent<engine::RigidBody>()->SetUseGravity(false);
        bolt = go->AddComponent<Projectile>();
        bolt->rigidbody = go->GetComponent<engine::RigidBody>();
        auto* sphere = go->AddComponent<engine::SphereCollider>();
        sphere->SetRadius(0.05f);
        bolt->collider = sphere;
        bolt->speed = 0.001f;  // shots stay by the mortar, out of the knife's way
        go->SetLayer(kShotLayer);
        engine::Project::Get().SetLayersCollide(kShotLayer, kShotLayer, false);
        bolt->lifetime = 100.0f;
    }
    void KnifeAt(Vector3 p) { knife->rigidbody->SetPosition(p); }

    // A mortar at the origin with a spawner that lends it the module's power.
    template <class Module>
    Module* MakeMortar() {
        SawMortar* mortar = MakeMob<SawMortar>("Mortar", {});
        GameObject* go = mortar->gameObject();
        auto* spawner = go->AddComponent<ProjectileSpawner>();
        spawner->projectilePrefab = bolt;
        spawner->useAttackDataProvider = true;
        spawner->attackDataProviderObject = go;
        auto* module = go->AddComponent<Module>();
        module->projectileSpawner = spawner;
        module->attackPower = 4;
        module->attackCooldown = 1.0f;
        module->reloadCooldown = 2.0f;
        module->minAttackRadius = 2.0f;
        module->maxAttackRadius = 10.0f;
        module->OnAttack.AddListener([this] { shotTimes.push_back(engine::Time::time); });
        module->OnReload.AddListener([this] { reloadTimes.push_back(engine::Time::time); });
        return module;
    }
    static std::vector<Projectile*> Shots() {
        std::vector<Projectile*> out;
        for (Projectile* p : engine::FindObjectsOfType<Projectile>())
            if (p->gameObject()->activeInHierarchy()) out.push_back(p);
        return out;
    }

    std::unique_ptr<knife_test::InputRig> rig;
    Knife* knife = nullptr;
    Projectile* bolt = nullptr;
    std::vector<double> shotTimes;
    std::vector<double> reloadTimes;
};

TEST_F(ProjectileFiringTest, FiresInTheRingOnceBothCooldownsHavePassed) {
    KnifeAt({5, 0, 0});
    auto* module = MakeMortar<ProjectileFiringAIModule>();
    module->gameObject()->SetActive(true);
    Frames(260, kDt);  // 5.2 s
    // First shot a full attack cool-down after the knife was seen, then every reload.
    ASSERT_EQ(shotTimes.size(), 3u);
    EXPECT_NEAR(shotTimes[0], 1.0, 0.05);
    EXPECT_NEAR(shotTimes[1] - shotTimes[0], 2.0, 0.05);
    EXPECT_NEAR(shotTimes[2] - shotTimes[1], 2.0, 0.05);
    ASSERT_EQ(reloadTimes.size(), 2u);
    EXPECT_NEAR(reloadTimes[0], shotTimes[1], 1e-6) << "reloaded in the frame of the next shot";
    const std::vector<Projectile*> shots = Shots();
    ASSERT_EQ(shots.size(), 3u);
    for (Projectile* shot : shots) EXPECT_EQ(shot->attackPower, 4) << "the module's power";
    EXPECT_GT(shots[0]->targetVelocity.x, 0.0f) << "aimed at the knife";
}

TEST_F(ProjectileFiringTest, NeverFiresOutsideTheRingAndWaitsAgainWhenTheKnifeReturns) {
    struct Case {
        const char* name;
        Vector3 knife;
        bool fires;
    };
    const Case cases[] = {{"too near", {1.5f, 0, 0}, false}, {"too far", {0, 10.5f, 0}, false},
                          {"on the inner edge", {0, -2.0f, 0}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shotTimes.clear();
        KnifeAt(c.knife);
        auto* module = MakeMortar<ProjectileFiringAIModule>();
        module->gameObject()->SetActive(true);
        Frames(100, kDt);
        EXPECT_EQ(!shotTimes.empty(), c.fires);
        module->gameObject()->SetActive(false);
        // Its shots sit where the next mortar goes and would hurt it.
        for (Projectile* shot : Shots()) shot->Destroy();
    }

    shotTimes.clear();
    KnifeAt({5, 0, 0});
    auto* module = MakeMortar<ProjectileFiringAIModule>();
    module->gameObject()->SetActive(true);
    Frames(40, kDt);
    rig->controller->SetKnife(nullptr);
    Frame(kDt);
    EXPECT_FALSE(module->TargetSeen());
    Frames(100, kDt);
    EXPECT_TRUE(shotTimes.empty()) << "no knife, no shot";
    rig->controller->SetKnife(knife);
    const double back = engine::Time::time;
    Frames(45, kDt);
    EXPECT_TRUE(shotTimes.empty()) << "a full cool-down from when it came back";
    Frames(10, kDt);
    ASSERT_EQ(shotTimes.size(), 1u);
    EXPECT_NEAR(shotTimes[0] - back, 1.0, 0.05);
}

TEST_F(ProjectileFiringTest, TowerTurnsToTheKnifeWithinItsLimitsAndFiresOnTheAnimationEvent) {
    auto* module = MakeMortar<RotatingProjectileFiringAIModule>();
    GameObject* mount = GameObject::Create("Mount", level);
    mount->transform()->SetParent(module->transform(), false);
    // The tower model faces the camera's way round: a positive local angle turns it clockwise.
    mount->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 180, 0));
    GameObject* tower = GameObject::Create("Tower", level);
    tower->transform()->SetParent(mount->transform(), false);
    module->rotationRoot = tower->transform();
    module->rotationSpeed = 90.0f;
    module->minAngle = -45.0f;
    module->maxAngle = 45.0f;
    module->attackCooldown = 100.0f;  // aiming only here
    // 150 degrees in the world: the tower's local 30.
    KnifeAt({-5.0f * 0.8660254f, 5.0f * 0.5f, 0});
    module->gameObject()->SetActive(true);
    Frames(100, kDt);
    EXPECT_NEAR(module->TowerAngle(), 30.0f, 1.5f);
    EXPECT_NEAR(tower->transform()->localEulerAngles().z, module->TowerAngle(), 0.05f);
    const Vector3 right = tower->transform()->right();
    EXPECT_NEAR(engine::Vector2::SignedAngle({1, 0}, {right.x, right.y}), 150.0f, 1.5f);

    // Straight up is beyond the limit: the tower stops at it.
    KnifeAt({0, 5, 0});
    Frames(100, kDt);
    EXPECT_FLOAT_EQ(module->TowerAngle(), 45.0f);

    module->AttackTarget({0, 5, 0});
    EXPECT_TRUE(Shots().empty()) << "the attack only starts the animation";
    module->AttackAnimationEvent();
    const std::vector<Projectile*> shots = Shots();
    ASSERT_EQ(shots.size(), 1u);
    const Vector3 towerRight = tower->transform()->right();
    EXPECT_NEAR(Vector3::Angle(shots[0]->targetVelocity, towerRight), 0.0f, 0.5f) << "along the tower";
}

}  // namespace
