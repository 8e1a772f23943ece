// Knife damagers: the damage they deal (their own or their attacker's), failed knives, the
// particles, and at most one hit per knife and physics step whatever path reports the touch.
#include "game/knife/KnifeDamager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "game/core/PoolableParticles.h"
#include "game/knife/Knife.h"
#include "game/world/objects/AttackDataBehaviour.h"
#include "tests/game/knife/KnifeTestScene.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vector3;
using namespace knife_test;

class KnifeDamagerTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        SetKnifeLayers();
        data = std::make_unique<KnifeData>();
        KnifeLevelData level;
        level.hp = 5;
        data->levelData.push_back(level);
        saw = materials.Make({.hardness = 1.0f}, "Saw");
        // Two differently named prefabs let a test tell by name which kind of particles a contact
        // produced: Sparks for a hit, Chips for a stick.
        saw->hitParticlesPrefab = Particles("Sparks");
        saw->stuckParticlesPrefab = Particles("Chips");
    }
    void TearDown() override {
        TestWorld::TearDown();
        // Project settings belong to the process, not to the test's world, so tearing down the
        // world does not reset them.
        engine::Project::Get().ResetToDefaults();
    }
    // Built in the dormant scene so that the template is not counted as live; the tests see the
    // copies made from it.
    static PoolableParticles* Particles(const char* name) {
        auto* go = engine::GameObject::Create(name, engine::World::Get().dormantScene());
        auto* system = go->AddComponent<engine::ParticleSystem>();
        system->main().playOnAwake = false;
        auto* p = go->AddComponent<PoolableParticles>();
        p->particleSystem = system;
        return p;
    }
    // Matches the start of the name, since a copy may carry a suffix after its prefab's name.
    static size_t Live(const std::string& name) {
        size_t n = 0;
        for (auto* p : engine::FindObjectsOfType<PoolableParticles>())
            if (p->gameObject()->name().rfind(name, 0) == 0) ++n;
        return n;
    }
    // Knives made here report into the same hits and dodgables, so a test with two knives counts
    // them together. They also share one KnifeData.
    Knife* NewKnife(Vector3 position = {}, std::vector<float> blades = {-90.0f}) {
        Knife* knife = MakeKnife({.minForce = 0.5f, .bladeRotations = blades}, position);
        knife->Init(data.get());
        knife->Damaged.Subscribe([this](int amount, bool dodgable) {
            hits.push_back(amount);
            dodgables.push_back(dodgable);
        });
        return knife;
    }
    // A damager box; with a provider object carrying attackPower when it is above 0.
    KnifeDamager* Damager(Vector3 center, Vector3 size, bool trigger = false) {
        // Returned inactive: the caller sets the damage options first and then activates the
        // object. Damage events are counted for all damagers together.
        auto* go = engine::GameObject::Create("Damager");
        go->SetActive(false);
        go->transform()->SetPosition(center);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        auto* d = go->AddComponent<KnifeDamager>();
        d->collisionMaterial = saw;
        d->Damaged.Subscribe([this] { ++damagedEvents; });
        return d;
    }
    // A contact record built by hand, for calling OnCollision without a physics step. The stuck
    // flag chooses between a stick and a plain hit.
    static CollisionInfo Contact(Knife* knife, engine::GameObject* struck, bool stuck = false) {
        engine::ContactPoint contact;
        contact.point = {1, 2, 0};
        contact.normal = {0, 1, 0};
        return CollisionInfo(knife, nullptr, struck, nullptr, contact, {}, {0, 1}, 0.0f, 0.0f, stuck, false);
    }

    std::unique_ptr<KnifeData> data;
    Materials materials;
    CollisionMaterial* saw = nullptr;
    std::vector<int> hits;
    std::vector<bool> dodgables;
    int damagedEvents = 0;
};

TEST_F(KnifeDamagerTest, DealsItsOwnDamageOrItsAttackersAttack) {
    struct Case {
        const char* name;
        bool useProvider;
        int providerAttack;  // 0: a provider object without attack data; -1: no provider object
        int expected;
    };
    // The provider counts only when the flag is set and the object carries attack data. With the
    // flag off, an attack of 7 is ignored in favour of the damager's own 3; with it on, an object
    // without the data, or no object at all, falls back to 3.
    const Case cases[] = {
        {"own damage", false, 7, 3},
        {"attacker's attack", true, 7, 7},
        {"provider without attack data", true, 0, 3},
        {"no provider object", true, -1, 3},
    };
    for (const Case& c : cases) {
        hits.clear();
        KnifeDamager* d = Damager({0, 0, 0}, {1, 1, 1});
        d->damage = 3;
        d->useAttackDataProvider = c.useProvider;
        if (c.providerAttack >= 0) {
            auto* provider = engine::GameObject::Create("Saw");
            if (c.providerAttack > 0) provider->AddComponent<AttackDataBehaviour>()->attackPower = c.providerAttack;
            d->attackDataProviderObject = provider;
        }
        d->gameObject()->SetActive(true);
        Knife* knife = NewKnife({5, 5, 0});
        d->OnCollision(Contact(knife, d->gameObject()));
        EXPECT_EQ(hits, std::vector<int>{c.expected}) << c.name;
        EXPECT_EQ(d->Damage(), c.expected) << c.name;
    }
    // Unlike hits, this list is not cleared between cases, so it holds one entry for each of the
    // four.
    EXPECT_EQ(dodgables, std::vector<bool>(4, true)) << "a damager's hit may be dodged";
}

// Damage and particles are decided separately: the knife's failed state affects the damage and the
// damager's event, while the particles follow the contact.
TEST_F(KnifeDamagerTest, AFailedKnifeIsSparedUnlessTheDamagerSaysOtherwiseButParticlesStillShow) {
    for (bool damageIfFailed : {false, true}) {
        hits.clear();
        damagedEvents = 0;
        KnifeDamager* d = Damager({0, 0, 0}, {1, 1, 1});
        d->damageKnifeIfFailed = damageIfFailed;
        d->gameObject()->SetActive(true);
        Knife* knife = NewKnife({5, 5, 0});
        knife->Fail();
        // Particles from the first round may still be alive, so the count is compared with the one
        // before the contact.
        const size_t sparksBefore = Live("Sparks");
        d->OnCollision(Contact(knife, d->gameObject()));
        EXPECT_EQ(hits.size(), damageIfFailed ? 1u : 0u);
        EXPECT_EQ(damagedEvents, damageIfFailed ? 1 : 0);
        EXPECT_EQ(Live("Sparks"), sparksBefore + 1) << "the stick test's contact shows particles anyway";
    }
}

// The contact is marked stuck, so the stuck prefab is used. Its particles also prove that the call
// was processed, so the zero count does not come from a call that did nothing.
TEST_F(KnifeDamagerTest, TheStickTestRaisesNoCollidedOnADamager) {
    KnifeDamager* d = Damager({0, 0, 0}, {1, 1, 1});
    d->gameObject()->SetActive(true);
    int collided = 0;
    d->Collided.Subscribe([&](CollisionInfo) { ++collided; });
    d->OnCollision(Contact(NewKnife({5, 5, 0}), d->gameObject(), true));
    EXPECT_EQ(collided, 0);
    EXPECT_EQ(Live("Chips"), 1u) << "a stuck contact shows the stuck particles";
}

// The limit holds for a knife and a physics step together. Three reports for one knife in a step
// give one hit and the other knife gives the second, so it is not one hit for the damager as a
// whole.
TEST_F(KnifeDamagerTest, OneKnifeIsHurtOnceAPhysicsStepWhicheverPathsReportIt) {
    KnifeDamager* d = Damager({0, 0, 0}, {1, 1, 1});
    d->damageKnifeIfFailed = true;  // the first hit fails the knife; the second path must still not hurt it
    d->gameObject()->SetActive(true);
    Knife* knife = NewKnife({5, 5, 0});
    Knife* other = NewKnife({-5, 5, 0});
    engine::Collision bodyContact;
    // The paths find the knife differently: the contact by its rigid body, the trigger by the
    // collider of a blade.
    bodyContact.rigidbody = knife->rigidbody.get();
    engine::Collider* blade = knife->blades[0].bladeObject->GetComponent<engine::Collider>();

    Frame(0.02f);
    d->OnCollision(Contact(knife, d->gameObject()));  // the stick test
    d->OnCollisionEnter(bodyContact);                 // the damager's own contact
    d->OnTriggerEnter(blade);                         // a blade in the trigger
    d->OnCollision(Contact(other, d->gameObject()));  // another knife still counts
    EXPECT_EQ(hits.size(), 2u);
    EXPECT_EQ(damagedEvents, 2);

    Frame(0.02f);  // the next step may hurt it again
    const size_t sparks = Live("Sparks");
    // This time the trigger comes first and the contact second, so the limit does not depend on
    // which path reports first.
    d->OnTriggerEnter(blade);
    EXPECT_EQ(hits.size(), 3u);
    EXPECT_EQ(Live("Sparks"), sparks + 1) << "a hit through the trigger shows particles";
    d->OnCollisionEnter(bodyContact);
    EXPECT_EQ(hits.size(), 3u);
}

// The wall is centred at x 6.5 and 1 thick, so its near face is at x 6; a knife thrown from x 0 at
// speed 15 meets it in well under a second. Failed knives are not spared here, so a second report
// in the same step would count if the once-a-step rule let it through.
TEST_F(KnifeDamagerTest, AKnifeThrownIntoADamagerWallIsHurtOnce) {
    auto* floor = MakeSurface("Floor", {0, -0.5f, 0}, {40, 1, 1}, materials.Make({}, "Wood"));
    KnifeDamager* d = Damager({6.5f, 3, 0}, {1, 10, 1});
    d->damageKnifeIfFailed = true;
    d->gameObject()->SetActive(true);
    Knife* knife = NewKnife({0, 2, 0});
    knife->transform()->SetRotation(engine::Quaternion::Euler(0, 0, 90.0f));
    knife->PlaceTo(PointOn(floor->transform(), {0, 2, 0}, Vector3::up()));
    knife->Throw({15, 0, 0}, Vector3::forward());
    // Stops at the first hit, or at the limit if none comes. The three extra frames give a late
    // second hit the chance to show.
    engine::Player::Get().RunUntil([&] { return !hits.empty(); }, 120);
    Frames(3);
    EXPECT_EQ(hits, std::vector<int>{1}) << "the stick test and the wall's contact meet in one step";
    EXPECT_TRUE(knife->IsFailed());
}

// Both blades have the same rotation, so they reach the trigger together. Its box spans x 6 to 7
// and y 0 to 4, across the knife's path at y 2.
TEST_F(KnifeDamagerTest, AKnifeWithTwoBladesFlyingIntoATriggerDamagerIsHurtOnce) {
    KnifeDamager* d = Damager({6.5f, 2, 0}, {1, 4, 1}, true);
    d->damageKnifeIfFailed = true;  // so that only the once-a-step rule keeps the blades from hurting twice
    d->gameObject()->SetActive(true);
    auto* floor = MakeSurface("Floor", {0, -0.5f, 0}, {40, 1, 1}, materials.Make({}, "Wood"));
    Knife* knife = NewKnife({0, 2, 0}, {-90.0f, -90.0f});
    // The handle over the blades: all three colliders enter in the same step.
    for (engine::Transform* child : knife->transform()->children()) {
        if (child->gameObject()->name() != "Handle") continue;
        child->SetLocalPosition({0, -0.3f, 0});
        child->gameObject()->GetComponent<engine::BoxCollider>()->SetSize({0.1f, 0.6f, 0.05f});
    }
    knife->transform()->SetRotation(engine::Quaternion::Euler(0, 0, 90.0f));
    knife->PlaceTo(PointOn(floor->transform(), {0, 2, 0}, Vector3::up()));
    knife->Throw({15, 0, 0}, Vector3::forward());
    engine::Player::Get().RunUntil([&] { return !hits.empty(); }, 120);
    Frames(3);
    EXPECT_EQ(hits, std::vector<int>{1});
}

}  // namespace
