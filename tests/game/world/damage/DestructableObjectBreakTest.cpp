// Breaking a destructible: the threshold, the fragments switched on and blown away, the object
// switched off, and a pooled crate that comes back whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "game/core/PoolManager.h"
#include "game/core/PoolableBehaviour.h"
#include "game/core/PoolableParticles.h"
#include "game/world/damage/DestructableObject.h"
#include "game/world/damage/FracturePart.h"
#include "game/world/damage/SimpleDestructableObject.h"
#include "game/world/objects/destructibles/DestructableObjectPart.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr int kInitLayer = 0;
// It differs from the initial layer so that a layer check can tell an activated fragment from an
// inert one.
constexpr int kActiveLayer = 11;

// Plain pointers into the objects MakeCrate built; the struct owns none of them. The parts keep
// the order left, right, which the tests rely on when they index them, and whole stays null for a
// crate built without its own mesh.
struct Crate {
    DestructableObject* object = nullptr;
    engine::RigidBody* body = nullptr;
    engine::BoxCollider* collider = nullptr;
    engine::MeshRenderer* whole = nullptr;
    std::vector<DestructableObjectPart*> parts;
};

class DestructableObjectBreakTest : public testing_support::TestWorld {
protected:
    // A crate at (0, 0, 0) with fragments at (-0.5, 0) and (0.5, 0): the first without a body.
    Crate MakeCrate(engine::Scene* scene = nullptr, bool withWholeMesh = true) {
        Crate c;
        GameObject* go = GameObject::Create("Crate", scene);
        // The crate stays inactive until its fields, fragments and listener are in place, so that
        // activation at the end works on the finished setup. Activating earlier would let it start
        // with no parts and no health set.
        go->SetActive(false);
        c.body = go->AddComponent<engine::RigidBody>();
        c.body->SetUseGravity(false);
        c.collider = go->AddComponent<engine::BoxCollider>();
        if (withWholeMesh) c.whole = go->AddComponent<engine::MeshRenderer>();
        for (float x : {-0.5f, 0.5f}) {
            GameObject* part = GameObject::Create(x < 0 ? "Left" : "Right", scene);
            part->transform()->SetParent(go->transform(), false);
            part->transform()->SetLocalPosition({x, 0, 0});
            part->AddComponent<engine::BoxCollider>();
            part->AddComponent<engine::MeshRenderer>();
            // Only the right fragment brings a body, and a kinematic one, so one crate covers both
            // paths: a body created at activation and an existing body released from kinematic.
            if (x > 0) part->AddComponent<engine::RigidBody>()->SetIsKinematic(true);
            auto* p = part->AddComponent<DestructableObjectPart>();
            p->activeLayer = kActiveLayer;
            c.parts.push_back(p);
        }
        c.object = go->AddComponent<DestructableObject>();
        // Three is the number the damage cases count from: a hit of 3 kills, a hit of 1 leaves 2.
        c.object->SetMaxHealth(3);
        c.object->rigidbody = c.body;
        c.object->colliders = {c.collider};
        c.object->meshRenderer = c.whole;
        for (auto* p : c.parts) c.object->parts.emplace_back(p);
        c.object->destructionForce = 4.0f;
        c.object->destructionForceRaduis = 5.0f;
        // The listener writes to the fixture, so the count adds up over the crates made in one
        // test and survives a second Kill or Explode on the same crate.
        c.object->Destructed.AddListener([this] { ++destructed; });
        go->SetActive(true);
        return c;
    }
    // Builds an effect template in the dormant scene. Live leaves that scene out, so the template
    // itself is not counted, only the instances taken from it.
    static PoolableParticles* MakeParticles(const char* name) {
        auto* go = GameObject::Create(name, engine::World::Get().dormantScene());
        go->AddComponent<engine::ParticleSystem>()->main().playOnAwake = false;
        auto* p = go->AddComponent<PoolableParticles>();
        p->particleSystem = go->GetComponent<engine::ParticleSystem>();
        return p;
    }
    // Instances taken from the pools so far (they go back once their particles are gone).
    static int Live(const std::string& prefix) {
        int n = 0;
        for (auto* p : engine::FindObjectsOfType<PoolableParticles>(true)) {
            const bool isTemplate = p->gameObject()->scene() == engine::World::Get().dormantScene();
            // Searching with rfind from position 0 is a starts-with test, so an instance whose
            // name carries something after the template's name still counts.
            if (!isTemplate && p->gameObject()->name().rfind(prefix, 0) == 0) ++n;
        }
        return n;
    }

    int destructed = 0;
};

// The threshold is inclusive: with threshold 3 a hit of 2 leaves health at 3 and raises no event,
// while a hit of 3 passes and takes 3 - 3 = 0. A hit that passes is not reduced by the threshold,
// and with threshold 0 a hit of 1 leaves 2.
TEST_F(DestructableObjectBreakTest, HitsBelowTheThresholdAreIgnoredEntirely) {
    struct Case {
        int threshold, hit, healthAfter, damagedEvents;
    };
    for (const Case& k : {Case{3, 2, 3, 0}, Case{3, 3, 0, 1}, Case{0, 1, 2, 1}, Case{2, 1, 3, 0}}) {
        // A new world for each case keeps the crates from piling up at the same spot; pointers
        // from the previous round must not be used after this.
        engine::World::Reset();
        Crate c = MakeCrate();
        c.object->damageThreshold = k.threshold;
        int damaged = 0;
        c.object->Damaged.Subscribe([&](DamagableObject*, DamageData) { ++damaged; });
        c.object->ApplyDamage(k.hit);
        EXPECT_EQ(c.object->Health(), k.healthAfter) << "threshold " << k.threshold << " hit " << k.hit;
        EXPECT_EQ(damaged, k.damagedEvents) << "threshold " << k.threshold << " hit " << k.hit;
    }
}

// No damage is dealt here, so the checks describe what activation alone does to the fragments
// while the crate's own collider and mesh stay on.
TEST_F(DestructableObjectBreakTest, FragmentsStayInertAndHiddenUntilTheObjectBreaks) {
    Crate c = MakeCrate();
    for (auto* p : c.parts) {
        EXPECT_FALSE(p->GetComponent<engine::BoxCollider>()->enabled());
        EXPECT_FALSE(p->GetComponent<engine::MeshRenderer>()->enabled()) << "the whole mesh is shown";
        EXPECT_EQ(p->gameObject()->layer(), kInitLayer);
    }
    EXPECT_EQ(c.parts[0]->Rigidbody(), nullptr) << "a body is added at the first activation only";
    EXPECT_TRUE(c.parts[1]->Rigidbody()->isKinematic());
    EXPECT_TRUE(c.collider->enabled());
    EXPECT_TRUE(c.whole->enabled());
}

// With no whole mesh to stand in for them, hidden fragments would leave the crate invisible, so
// their renderers must stay on from the start.
TEST_F(DestructableObjectBreakTest, WithoutAWholeMeshTheFragmentsAreTheVisibleObject) {
    Crate c = MakeCrate(nullptr, false);
    for (auto* p : c.parts) EXPECT_TRUE(p->GetComponent<engine::MeshRenderer>()->enabled());
}

TEST_F(DestructableObjectBreakTest, DeathSwitchesTheBodyOffAndBlowsTheFragmentsOutwards) {
    Crate c = MakeCrate();
    c.object->destrucParticlesPrefab = MakeParticles("Splinters");
    c.object->ApplyDamage(3);

    EXPECT_EQ(destructed, 1);
    EXPECT_TRUE(c.body->isKinematic());
    EXPECT_FALSE(c.collider->enabled());
    EXPECT_FALSE(c.whole->enabled());
    EXPECT_EQ(Live("Splinters"), 1);
    // An assertion rather than an expectation, because the loop below dereferences this body and
    // would crash on null.
    ASSERT_NE(c.parts[0]->Rigidbody(), nullptr) << "added at activation";
    for (auto* p : c.parts) {
        EXPECT_FALSE(p->Rigidbody()->isKinematic());
        EXPECT_TRUE(p->GetComponent<engine::BoxCollider>()->enabled());
        EXPECT_TRUE(p->GetComponent<engine::MeshRenderer>()->enabled());
        EXPECT_EQ(p->gameObject()->layer(), kActiveLayer);
    }
    // The switches above are checked straight after the hit, but the push needs physics steps
    // before it shows as velocity.
    Frames(2);
    EXPECT_LT(c.parts[0]->Rigidbody()->velocity().x, -0.5f) << "the left fragment flies left";
    EXPECT_GT(c.parts[1]->Rigidbody()->velocity().x, 0.5f) << "the right fragment flies right";

    EXPECT_TRUE(c.object->gameObject()->activeSelf()) << "deathTime 3 keeps it a while";
    // At 60 frames a second, 200 frames are about 3.3 s, just past the deathTime of 3; the check
    // above ran after only 2 frames.
    Frames(200);
    EXPECT_FALSE(c.object->gameObject()->activeSelf());
}

// No frame runs between Kill and the checks, so with deathTime 0 the switch-off must happen inside
// the call. The right fragment must have left the crate before that, or it would go dark with it
// as the left one does.
TEST_F(DestructableObjectBreakTest, DeathTimeZeroSwitchesOffAtOnceAndMovedFragmentsFlyOn) {
    Crate c = MakeCrate();
    c.object->deathTime = 0.0f;
    // With moveToTransform left unset, the fragment goes to the scene root, which is why its
    // parent is null below.
    c.parts[1]->changeTransform = true;
    c.object->Kill();
    EXPECT_FALSE(c.object->gameObject()->activeSelf());
    EXPECT_FALSE(c.parts[0]->gameObject()->activeInHierarchy()) << "a child goes dark with the object";
    EXPECT_EQ(c.parts[1]->transform()->parent(), nullptr);
    EXPECT_TRUE(c.parts[1]->gameObject()->activeInHierarchy());
    EXPECT_EQ(destructed, 1);
}

// The fragment's world scale is 1 and the new parent's is 2, so the local scale has to become 1 /
// 2 = 0.5 on each axis; keeping the local scale at 1 would double its size.
TEST_F(DestructableObjectBreakTest, AFragmentMovedUnderAScaledParentKeepsItsWorldScale) {
    Crate c = MakeCrate();
    GameObject* debris = GameObject::Create("Debris");
    debris->transform()->SetLocalScale({2, 2, 2});
    c.parts[1]->changeTransform = true;
    c.parts[1]->moveToTransform = debris->transform();
    c.object->Kill();
    EXPECT_EQ(c.parts[1]->transform()->parent(), debris->transform());
    EXPECT_EQ(c.parts[1]->transform()->localScale(), Vector3(0.5f, 0.5f, 0.5f));
}

TEST_F(DestructableObjectBreakTest, ExplodeWithNoDamageDealsTheMaximumAndPushesADeadObjectAgain) {
    Crate c = MakeCrate();
    // The last argument is the damage, and 0 stands for the maximum, not for a harmless blast: the
    // crate dies from it.
    c.object->Explode({5, 0, 0}, 10.0f, 3.0f, 0);
    EXPECT_FALSE(c.object->IsAlive());
    EXPECT_EQ(destructed, 1);
    // Clearing the speed left by the first blast makes the check at the end measure the second one
    // alone.
    for (auto* p : c.parts) p->Rigidbody()->SetVelocity(Vector3::zero());

    c.object->Explode({5, 0, 0}, 10.0f, 3.0f, 1);
    EXPECT_EQ(destructed, 1) << "dead already: no second destruction";
    Frame();
    // The blast at x = 5 lies to the right of both fragments, so both must move left, unlike the
    // outward burst of a break.
    for (auto* p : c.parts) EXPECT_LT(p->Rigidbody()->velocity().x, -0.1f) << p->gameObject()->name();
}

// Threshold 5 lies above the crate's full health of 3, so the blast does not get through. The
// missing body on the left fragment proves that no activation took place there, since activation
// is what adds it.
TEST_F(DestructableObjectBreakTest, ExplodeBelowTheThresholdChangesNothing) {
    Crate c = MakeCrate();
    c.object->damageThreshold = 5;
    c.object->Explode({5, 0, 0}, 10.0f, 3.0f, 0);
    EXPECT_TRUE(c.object->IsAlive());
    EXPECT_EQ(c.parts[0]->Rigidbody(), nullptr);
}

TEST_F(DestructableObjectBreakTest, AFragmentWithALifetimeSwitchesOffAndPlaysItsEffect) {
    Crate c = MakeCrate();
    c.parts[0]->hasLifeTime = true;
    c.parts[0]->lifeTime = 0.5f;
    // Moving the fragment out of the crate separates its own lifetime from whatever happens to the
    // crate.
    c.parts[0]->changeTransform = true;
    c.parts[0]->dieEffect = MakeParticles("Puff");
    c.object->Kill();
    // Twenty frames are about 0.33 s, short of the 0.5 s lifetime; the next twenty bring it to
    // about 0.67 s, past it.
    Frames(20);
    EXPECT_TRUE(c.parts[0]->gameObject()->activeSelf());
    Frames(20);
    EXPECT_FALSE(c.parts[0]->gameObject()->activeSelf());
    EXPECT_EQ(Live("Puff"), 1);
}

// The left fragment stays a child here, so deathTime 0 makes it inactive in the same call.
// Starting its timed switch-off then would log a warning, and the absence of that warning is what
// is checked.
TEST_F(DestructableObjectBreakTest, ALifetimeIsNotStartedForAFragmentThatWentDarkWithItsObject) {
    Crate c = MakeCrate();
    c.object->deathTime = 0.0f;
    c.parts[0]->hasLifeTime = true;
    c.parts[0]->lifeTime = 0.5f;
    // Cleared after the setup so that only warnings raised by Kill are counted.
    log.Clear();
    c.object->Kill();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u) << "no routine on an inactive object";
}

// A pooled crate enabled again: every fragment back under the crate, at its place, switched on
// and inert, also those that flew to the root or expired.
TEST_F(DestructableObjectBreakTest, APooledCrateComesBackWholeAfterARoundTrip) {
    engine::Scene* dormant = engine::World::Get().dormantScene();
    // Built in the dormant scene, this crate is only the template; the one that breaks is the
    // instance the pool makes from it.
    Crate prefab = MakeCrate(dormant);
    auto* poolable = prefab.object->gameObject()->AddComponent<PoolableBehaviour>();
    // The two fragments leave the crate in different ways, one by moving to the root and one by
    // expiring in place, so that the return has to undo both.
    prefab.parts[0]->changeTransform = true;
    prefab.parts[1]->hasLifeTime = true;
    prefab.parts[1]->lifeTime = 0.2f;
    prefab.object->deathTime = 0.5f;

    PoolableBehaviour* taken = PoolManager::Pool(poolable);
    auto* crate = taken->GetComponent<DestructableObject>();
    std::vector<DestructableObjectPart*> parts;
    // The pointers are collected from the instance, not from prefab.parts, which belong to the
    // template, and before the break scatters the fragments.
    for (auto& p : crate->parts) parts.push_back(p.get());
    ASSERT_EQ(parts.size(), 2u);
    crate->Kill();
    // Sixty frames are about 1 s, enough for both the 0.2 s lifetime and the 0.5 s deathTime to
    // run out.
    Frames(60);
    ASSERT_FALSE(crate->gameObject()->activeSelf());
    ASSERT_EQ(parts[0]->transform()->parent(), nullptr) << "flew off to the root";
    ASSERT_FALSE(parts[1]->gameObject()->activeSelf()) << "expired";
    taken->PushToPool();

    PoolableBehaviour* again = PoolManager::Pool(poolable);
    // The checks below use the pointers collected from the first instance, so they mean something
    // only if the pool returns that same crate.
    ASSERT_EQ(again, taken) << "the pool hands the same crate back";
    EXPECT_TRUE(crate->IsAlive());
    // The same places and order as in MakeCrate, matched to parts by index.
    const float xs[] = {-0.5f, 0.5f};
    for (size_t i = 0; i < parts.size(); ++i) {
        DestructableObjectPart* p = parts[i];
        EXPECT_EQ(p->transform()->parent(), crate->transform()) << i;
        EXPECT_EQ(p->transform()->localPosition(), Vector3(xs[i], 0, 0)) << i;
        EXPECT_TRUE(p->gameObject()->activeSelf()) << i;
        // Either state is inert: no body at all, or one kept from the first break and made
        // kinematic again.
        EXPECT_TRUE(p->Rigidbody() == nullptr || p->Rigidbody()->isKinematic()) << i;
        EXPECT_FALSE(p->GetComponent<engine::BoxCollider>()->enabled()) << i;
        EXPECT_EQ(p->gameObject()->layer(), kInitLayer) << i;
    }
    EXPECT_TRUE(crate->GetComponent<engine::BoxCollider>()->enabled());
    // A second break shows that the return also restored what activation depends on, not just the
    // look of the crate.
    crate->Kill();
    EXPECT_EQ(parts[0]->transform()->parent(), nullptr) << "breaks again like new";
}

// The delay lies somewhere from 0.5 to 1.0 s, so only its bounds are checked: 29 frames are about
// 0.48 s, and 61 in total are about 1.02 s. The result holds whichever delay is picked.
TEST_F(DestructableObjectBreakTest, SimpleDestructibleSwitchesOffWithinItsLifetimeRange) {
    GameObject* go = GameObject::Create("Pot");
    go->SetActive(false);
    auto* pot = go->AddComponent<SimpleDestructableObject>();
    pot->SetMaxHealth(1);
    pot->minLifeTime = 0.5f;
    pot->maxLifetime = 1.0f;
    go->SetActive(true);
    pot->Kill();
    Frames(29);
    EXPECT_TRUE(go->activeSelf()) << "not before the shortest delay";
    Frames(32);
    EXPECT_FALSE(go->activeSelf()) << "not after the longest";
}

TEST_F(DestructableObjectBreakTest, AFracturePartCutsItsJointWhenItDies) {
    GameObject* anchor = GameObject::Create("Anchor");
    anchor->SetActive(false);
    anchor->AddComponent<engine::RigidBody>()->SetIsKinematic(true);
    auto* neighbour = anchor->AddComponent<FracturePart>();
    // The joint ends up connected to this body, so it is set before Join is called.
    neighbour->rigidbody = anchor->GetComponent<engine::RigidBody>();
    neighbour->SetMaxHealth(1);
    anchor->SetActive(true);

    GameObject* go = GameObject::Create("Plank");
    go->SetActive(false);
    go->AddComponent<engine::RigidBody>();
    auto* plank = go->AddComponent<FracturePart>();
    plank->SetMaxHealth(1);
    plank->deathTime = 0.0f;
    go->SetActive(true);
    // Join puts the joint on the plank's own object and connects it to the neighbour's body, so
    // the plank's death is the one that has to remove it.
    plank->Join(neighbour);
    ASSERT_NE(go->GetComponent<engine::FixedJoint>(), nullptr);
    EXPECT_EQ(go->GetComponent<engine::FixedJoint>()->connectedBody(), anchor->GetComponent<engine::RigidBody>());

    plank->Kill();
    // No frame runs after Kill, so the component must be gone at once, and the plank's joint field
    // must read as empty too instead of keeping a reference to it.
    EXPECT_EQ(go->GetComponent<engine::FixedJoint>(), nullptr);
    EXPECT_FALSE(plank->joint);
}

}  // namespace
