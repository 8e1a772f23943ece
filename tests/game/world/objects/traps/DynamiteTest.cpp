// The dynamite charge and its shootable kind with a real knife: who is in reach, what is hurt,
// what is pushed, the blink and countdown, chains of charges, and a charge enabled again.
#include "game/world/objects/traps/Dynamite.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/GameObject.h"
#include "game/audio/SoundIds.h"
#include "game/knife/Knife.h"
#include "game/knife/KnifeController.h"
#include "game/progression/data/KnifeData.h"
#include "game/world/objects/effects/ToonBlinker.h"
#include "game/world/objects/effects/ToonShaderData.h"
#include "game/world/objects/traps/DamagableDynamite.h"
#include "tests/game/core/DIContainerTestAccess.h"
#include "tests/game/knife/KnifeTestScene.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vector3;

// Blows up charges next to crates, bodies and a real knife, and checks who loses health, who is
// pushed and when the blast comes. The fixture registers a knife controller in SetUp, and
// MakeKnife makes its knife the controller's current one and records its damage in knifeHits.
// ShootableChargeTest adds a charge that can itself be damaged, with a blinker and a delay, and
// runs frames to time its countdown. With the defaults a blast takes 4 from a crate of 10, so a
// health of 6 means exactly one blast.
class DynamiteTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        knife_test::SetKnifeLayers();
        // The audio record is static, so calls left from an earlier test would otherwise be
        // counted by this one.
        engine::AudioEngine::ClearRecord();
        auto* services = engine::GameObject::Create("Services");
        controller = services->AddComponent<KnifeController>();
        DIContainerTestAccess::RegisterAs<KnifeController>(controller);
        data = std::make_unique<KnifeData>();
        KnifeLevelData level;
        // Ten hit points are more than the 2 or 3 damage a charge deals to the knife here, so it
        // outlives the blasts.
        level.hp = 10;
        data->levelData.push_back(level);
    }
    Dynamite* MakeCharge(Vector3 at, float radius = 3.0f) {
        auto* go = engine::GameObject::Create("Charge");
        go->transform()->SetPosition(at);
        // The charge is inactive while its fields are set, so it is first enabled with its radius,
        // damage, force and model in place.
        go->SetActive(false);
        auto* d = go->AddComponent<Dynamite>();
        d->radius = radius;
        d->damage = 4;
        d->force = 10.0f;
        // The model is a child of its own, so a test can tell hiding the model from switching off
        // the whole charge.
        auto* mesh = engine::GameObject::Create("Mesh");
        mesh->transform()->SetParent(go->transform(), false);
        d->meshRoot = mesh;
        go->SetActive(true);
        return d;
    }
    DamagableObject* MakeTarget(Vector3 at, int health = 10) {
        auto* go = engine::GameObject::Create("Crate");
        go->transform()->SetPosition(at);
        go->SetActive(false);
        auto* t = go->AddComponent<DamagableObject>();
        // The maximum is set before the object is activated, so that it starts with this health.
        t->SetMaxHealth(health);
        go->SetActive(true);
        return t;
    }
    // A new knife replaces the previous one in the controller, but the old one stays in the world
    // and still reports into the same knifeHits. A test that makes several knives must clear the
    // list between them.
    Knife* MakeKnife(Vector3 at) {
        Knife* knife = knife_test::MakeKnife({}, at);
        knife->Init(data.get());
        controller->SetKnife(knife);
        knife->Damaged.Subscribe([this](int damage, bool dodgable) {
            knifeHits.push_back(damage);
            lastDodgable = dodgable;
        });
        return knife;
    }

    KnifeController* controller = nullptr;
    std::unique_ptr<KnifeData> data;
    std::vector<int> knifeHits;
    bool lastDodgable = false;
};

TEST_F(DynamiteTest, ReachIsInclusiveForObjectsAndStrictForTheKnife) {
    Dynamite* d = MakeCharge({0, 0, 0});
    // The knife has a damage value of its own: it takes 2 from the same blast that takes 4 from a
    // crate.
    d->knifeDamage = 2;
    const struct {
        const char* name;
        float distance;
        bool objectHit, knifeHit;
    } cases[] = {{"inside", 2.0f, true, true}, {"at the edge", 3.0f, true, false}, {"outside", 3.5f, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        knifeHits.clear();
        DamagableObject* target = MakeTarget({c.distance, 0, 0});
        // Knives of earlier cases remain where they were. In the second case the first knife is
        // still 2 units away, inside the radius, yet no hit is expected: the blast hurts the
        // controller's current knife and no other.
        MakeKnife({0, c.distance, 0});
        d->Explode();
        EXPECT_EQ(target->Health(), c.objectHit ? 6 : 10);
        EXPECT_EQ(knifeHits, c.knifeHit ? std::vector<int>{2} : std::vector<int>{});
        if (c.knifeHit) {
            EXPECT_TRUE(lastDodgable);
        }
        // The crate is switched off so that it does not stand in the blast of the next case.
        target->gameObject()->SetActive(false);
    }
}

TEST_F(DynamiteTest, OnlyAStuckKnifeIsHurtWhenSoSet) {
    Dynamite* d = MakeCharge({0, 0, 0});
    d->knifeDamage = 3;
    d->damageOnlyStuckedKnife = true;
    // At half a unit the knife is well inside the radius of 3, so distance cannot be what spares
    // it in the first blast.
    Knife* knife = MakeKnife({0.5f, 0, 0});
    d->Explode();
    EXPECT_TRUE(knifeHits.empty()) << "the current knife next to it is not stuck in it";
    // Sticking the knife makes the charge its parent, and that is the one thing that changes
    // between the two blasts.
    knife->PlaceTo(knife_test::PointOn(d->transform(), {0.5f, 0, 0}, {0, 1, 0}));
    ASSERT_EQ(knife->transform()->parent(), d->transform());
    d->Explode();
    EXPECT_EQ(knifeHits, std::vector<int>{3});
}

TEST_F(DynamiteTest, PushesBodiesInReachButNeverTheKnife) {
    Dynamite* d = MakeCharge({0, 0, 0});
    auto* rock = engine::GameObject::Create("Rock");
    rock->transform()->SetPosition({1, 0, 0});
    rock->AddComponent<engine::BoxCollider>();
    auto* body = rock->AddComponent<engine::RigidBody>();
    // Without gravity the blast is the one source of velocity, so the far body can be compared
    // with exact zero.
    body->SetUseGravity(false);
    auto* far = engine::GameObject::Create("Far");
    far->transform()->SetPosition({5, 0, 0});
    far->AddComponent<engine::BoxCollider>();
    auto* farBody = far->AddComponent<engine::RigidBody>();
    farBody->SetUseGravity(false);
    Knife* knife = MakeKnife({-1, 0, 0});
    // A frame runs before the blast, with the bodies in place, and another after it, so that the
    // push has taken effect when the velocities are read.
    Frame();
    d->Explode();
    Frame();
    EXPECT_GT(body->velocity().x, 1.0f) << "blown away from the charge";
    EXPECT_EQ(farBody->velocity(), Vector3::zero());
    EXPECT_EQ(knife->rigidbody->velocity(), Vector3::zero());
}

// Two activations take 4 each, so the crate goes from 10 to 2. Deactivate neither raises
// OnActivate nor explodes, or the count and the health would differ.
TEST_F(DynamiteTest, EveryActivationExplodesAndHidesTheModel) {
    Dynamite* d = MakeCharge({0, 0, 0});
    DamagableObject* target = MakeTarget({1, 0, 0});
    int raised = 0;
    d->OnActivate.AddListener([&] { ++raised; });
    d->Activate(nullptr);
    d->Activate(nullptr);
    d->Deactivate(nullptr);
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(target->Health(), 2);
    EXPECT_FALSE(d->meshRoot->activeSelf());
    EXPECT_TRUE(d->gameObject()->activeSelf()) << "the charge's own object stays";
    EXPECT_TRUE(d->ExplosionGrid().empty()) << "no grid without destroyGrounds";
}

class ShootableChargeTest : public DynamiteTest {
protected:
    // MakeCharge returns an active object, so it is switched off again while the damageable part,
    // blinker and shader data are added and wired. The member shader follows the charge made last,
    // so a test with several charges can watch just that one's colour.
    DamagableDynamite* MakeShootable(Vector3 at, float delay) {
        Dynamite* d = MakeCharge(at);
        engine::GameObject* go = d->gameObject();
        go->SetActive(false);
        shader = go->AddComponent<ToonShaderData>();
        auto* blinker = go->AddComponent<ToonBlinker>();
        blinker->blinkColor = {1, 0, 0, 1};
        auto* s = go->AddComponent<DamagableDynamite>();
        s->SetMaxHealth(3);
        s->detonationDelay = delay;
        s->dynamite = d;
        s->blinker = blinker;
        go->SetActive(true);
        return s;
    }
    ToonShaderData* shader = nullptr;
};

// A scratch of 10 exceeds the health of 3 and still takes nothing, while a normal hit of 3 kills
// and starts the half-second delay. The blast must not have come after 21 frames and must have
// come after 36.
TEST_F(ShootableChargeTest, ScratchesNeverHurtANormalHitStartsTheCountdown) {
    DamagableDynamite* charge = MakeShootable({0, 0, 0}, 0.5f);
    DamagableObject* target = MakeTarget({1, 0, 0});
    bool died = false;
    // The listener reads the crate's health while Died is being raised. Finding 6 there shows the
    // blast was dealt before the event.
    charge->Died.Subscribe([&](DamagableObject*) {
        died = true;
        EXPECT_EQ(target->Health(), 6) << "Died comes after the blast";
    });
    charge->ApplyDamage(DamageData(10, DamagePowerType::Scratch, true));
    EXPECT_EQ(charge->Health(), 3);
    charge->ApplyDamage(DamageData(3, DamagePowerType::Normal, true));
    EXPECT_TRUE(charge->IsCountingDown());
    Frame();
    EXPECT_EQ(shader->overlayColor, engine::Color(1, 0, 0, 1)) << "blinking";
    Frames(20);
    EXPECT_EQ(target->Health(), 10);
    EXPECT_FALSE(died);
    Frames(15);
    EXPECT_EQ(target->Health(), 6);
    EXPECT_TRUE(died);
    EXPECT_FALSE(charge->gameObject()->activeSelf());
    int blinks = 0;
    // Each comparison adds 0 or 1, so the sum is the number of blink sounds. One is expected for
    // the whole countdown.
    for (const auto& call : engine::AudioEngine::Record()) blinks += call.id == SoundIds::EVENTS::TNT_BLINKER;
    EXPECT_EQ(blinks, 1);
}

// No frame runs in this test, so everything it sees happens inside ApplyDamage. A blast of 4
// leaves the second charge, with 6 health, at 2 and not counting, but kills the third, which has
// 3.
TEST_F(ShootableChargeTest, NoDelayExplodesAtOnceAndChainsReachTheNextCharge) {
    DamagableDynamite* first = MakeShootable({0, 0, 0}, 0.0f);
    DamagableDynamite* second = MakeShootable({2, 0, 0}, 0.5f);
    second->SetMaxHealth(6);
    // The charge was enabled with a maximum of 3. Switching it off and on refills it to the new
    // maximum of 6, without which the blast of 4 would kill it.
    second->gameObject()->SetActive(false);
    second->gameObject()->SetActive(true);
    first->ApplyDamage(DamageData(3, DamagePowerType::Normal, true));
    EXPECT_FALSE(first->gameObject()->activeSelf()) << "in the same frame";
    EXPECT_EQ(second->Health(), 2) << "the first one's damage";
    EXPECT_FALSE(second->IsCountingDown());
    DamagableDynamite* third = MakeShootable({-2, 0, 0}, 0.5f);
    // This charge is 1 unit from the third and 5 from the second, so with a radius of 3 it sets
    // off the third alone.
    MakeShootable({-3, 0, 0}, 0.0f)->ApplyDamage(DamageData(3, DamagePowerType::Normal, true));
    EXPECT_FALSE(third->IsAlive());
    EXPECT_TRUE(third->IsCountingDown()) << "killed by the blast: its own blink and countdown begin";
}

TEST_F(ShootableChargeTest, EnabledAgainItCountsItsWholeDelay) {
    DamagableDynamite* charge = MakeShootable({0, 0, 0}, 0.5f);
    DamagableObject* target = MakeTarget({1, 0, 0});
    charge->ApplyDamage(DamageData(3, DamagePowerType::Normal, true));
    Frames(20);
    // Switching off in mid-countdown has to drop the 20 frames already counted as well as the
    // pending blast.
    charge->gameObject()->SetActive(false);
    Frames(5);
    charge->gameObject()->SetActive(true);
    EXPECT_EQ(charge->Health(), 3) << "health refills";
    // Together with the 20 frames before, these 30 exceed the 36 after which a countdown has ended
    // in the test above, so a surviving one would show here.
    Frames(30);
    EXPECT_EQ(target->Health(), 10) << "the old countdown does not go off";
    charge->ApplyDamage(DamageData(3, DamagePowerType::Normal, true));
    // Had the first 20 frames been kept, these 20 would bring the count to 40 and the crate would
    // already be hurt. After 15 more the new countdown is over, and one blast leaves 6.
    Frames(20);
    EXPECT_EQ(target->Health(), 10) << "a new death counts the full delay";
    Frames(15);
    EXPECT_EQ(target->Health(), 6);
}

}  // namespace
