/*
 * Tests health, damage, death and healing, together with the components that react to them: a part
 * that forwards hits, a trigger that runs wired calls and parts that move as health drops. A hit
 * lowers the health, runs the death if nothing is left, and raises Damaged last. Handlers write
 * short strings such as "Damaged 2 alive=1 hp=3", so one comparison covers both the order of
 * events and the state listeners saw. An enable refills the health to the maximum, so the order of
 * setting the maximum and enabling matters throughout.
 */
#include "game/world/damage/DamagableObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/RigidBody.h"
#include "engine/runtime/GameObject.h"
#include "game/knife/Knife.h"
#include "game/world/damage/DamagableCollisionObject.h"
#include "game/world/damage/DamagableObjectPartsOffset.h"
#include "game/world/triggers/DamagableObjectEventTrigger.h"
#include "tests/support/CaseName.h"
#include "tests/support/TestWorld.h"

namespace {

class DamagableObjectTest : public testing_support::TestWorld {
protected:
    // A knife stuck in parent: a kinematic body parented to what it stuck into.
    static Knife* StuckKnife(engine::GameObject* parent) {
        auto* go = engine::GameObject::Create("Knife");
        auto* body = go->AddComponent<engine::RigidBody>();
        body->SetIsKinematic(true);
        auto* knife = go->AddComponent<Knife>();
        knife->rigidbody = body;
        go->transform()->SetParent(parent->transform());
        return knife;
    }
    // An object whose maximum is set before its first enable.
    DamagableObject* MakeDamagable(int maxHealth, const std::string& name = "Target") {
        auto* go = engine::GameObject::Create(name);
        // Enabling with the initial maximum of 0 would count as a death at once. Setting the
        // maximum while the object is inactive makes the first enable fill it, so the object
        // starts alive.
        go->SetActive(false);
        auto* d = go->AddComponent<DamagableObject>();
        d->SetMaxHealth(maxHealth);
        go->SetActive(true);
        return d;
    }
    // Records every event of the object, with what listeners saw when it came.
    void Record(DamagableObject* d) {
        // Only what happens after this call is recorded, so tests make their preparatory hits and
        // health writes before it.
        d->Died.Subscribe([this](DamagableObject* o) {
            events.push_back("Died alive=" + std::to_string(o->IsAlive()) +
                             " hp=" + std::to_string(o->Health()));
        });
        // The amount comes from the hit and the health from the object, so a hit larger than the
        // remaining health shows both: "Damaged 5 alive=0 hp=-3".
        d->Damaged.Subscribe([this](DamagableObject* o, DamageData damage) {
            events.push_back("Damaged " + std::to_string(damage.Damage()) +
                             " alive=" + std::to_string(o->IsAlive()) + " hp=" + std::to_string(o->Health()));
        });
        // The amount is the health really gained, which can be less than what was asked for.
        d->Healed.Subscribe(
            [this](DamagableObject*, int amount) { events.push_back("Healed " + std::to_string(amount)); });
    }
    std::vector<std::string> events;
};

TEST_F(DamagableObjectTest, EnableRefillsToMaximumWithoutEvents) {
    DamagableObject* d = MakeDamagable(5);
    EXPECT_EQ(d->Health(), 5);
    EXPECT_TRUE(d->IsAlive());
    Record(d);
    // Brings the health down to 3, so the refill to 5 can be seen. This hit is also the only event
    // expected, which shows that disabling and enabling raised none.
    d->ApplyDamage(2);
    d->gameObject()->SetActive(false);
    d->gameObject()->SetActive(true);
    EXPECT_EQ(d->Health(), 5);
    EXPECT_EQ(events, (std::vector<std::string>{"Damaged 2 alive=1 hp=3"}));
}

struct HitCase {
    int maxHealth;
    // Written after the first enable, which fills the health to the maximum. It has to be above
    // zero, or the object would be dead before the hit and ignore it.
    int startHealth;
    int hit;
    int expectedHealth;
    std::vector<std::string> expectedEvents;
};

class DamagableHitTest : public DamagableObjectTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(DamagableHitTest, AppliesHitsInDeathOrder) {
    const HitCase& c = GetParam();
    DamagableObject* d = MakeDamagable(c.maxHealth);
    // Comes before Record, so the list holds the events of the hit alone.
    d->SetHealth(c.startHealth);
    Record(d);
    d->ApplyDamage(c.hit);
    EXPECT_EQ(d->Health(), c.expectedHealth);
    // Alive means strictly above zero: 0 and -3 are both dead.
    EXPECT_EQ(d->IsAlive(), c.expectedHealth > 0);
    EXPECT_EQ(events, c.expectedEvents);
}

INSTANTIATE_TEST_SUITE_P(
    Hits, DamagableHitTest,
    ::testing::Values(
        // The killing blow: Died first, and Damaged listeners already see the dead object.
        HitCase{3, 3, 3, 0, {"Died alive=0 hp=0", "Damaged 3 alive=0 hp=0"}},
        // Not clamped at zero.
        HitCase{5, 2, 5, -3, {"Died alive=0 hp=-3", "Damaged 5 alive=0 hp=-3"}},
        HitCase{10, 10, 4, 6, {"Damaged 4 alive=1 hp=6"}}, HitCase{10, 7, 0, 7, {"Damaged 0 alive=1 hp=7"}}),
    [](const auto& info) {
        return testing_support::CaseName("max", info.param.maxHealth, "health", info.param.startHealth, "hit",
                                         info.param.hit);
    });

TEST_F(DamagableObjectTest, DeadObjectIgnoresHitsAndHeals) {
    DamagableObject* d = MakeDamagable(3);
    d->ApplyDamage(3);
    // Starts after the fatal hit, so an empty list shows that the hit, the heal and Kill each
    // passed without an event.
    Record(d);
    d->ApplyDamage(1);
    d->Heal(5);
    d->Kill();
    EXPECT_EQ(d->Health(), 0);
    EXPECT_TRUE(events.empty());
}

// Each case starts at 7 of 10, so at most 3 can be gained: a heal of 10 ends at 10 and reports 3,
// a heal of 2 ends at 9 and reports 2. A negative amount does not act as damage; the health stays
// at 7 and Healed is still raised, with 0.
struct HealCase {
    int heal;
    int expectedHealth;
    int expectedAmount;
};

class DamagableHealTest : public DamagableObjectTest, public ::testing::WithParamInterface<HealCase> {};

TEST_P(DamagableHealTest, HealsUpToTheMaximum) {
    DamagableObject* d = MakeDamagable(10);
    d->SetHealth(7);
    Record(d);
    d->Heal(GetParam().heal);
    EXPECT_EQ(d->Health(), GetParam().expectedHealth);
    EXPECT_EQ(events, (std::vector<std::string>{"Healed " + std::to_string(GetParam().expectedAmount)}));
}

INSTANTIATE_TEST_SUITE_P(Heals, DamagableHealTest,
                         ::testing::Values(HealCase{10, 10, 3}, HealCase{2, 9, 2}, HealCase{-5, 7, 0},
                                           HealCase{0, 7, 0}),
                         [](const auto& info) { return testing_support::CaseName("heal", info.param.heal); });

TEST_F(DamagableObjectTest, KillAtFullHealthIsANormalHitOfTheMaximum) {
    DamagableObject* d = MakeDamagable(8);
    Record(d);
    DamageData seen;
    // Keeps the whole damage value, because the recorded text holds only its amount.
    d->Damaged.Subscribe([&](DamagableObject*, DamageData damage) { seen = damage; });
    // Takes the same path as a hit, with 8 as its amount, so Damaged is raised after Died here as
    // well.
    d->Kill();
    EXPECT_EQ(d->Health(), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"Died alive=0 hp=0", "Damaged 8 alive=0 hp=0"}));
    EXPECT_EQ(seen.powerType, DamagePowerType::Normal);
    EXPECT_FALSE(seen.fromPlayer);
    EXPECT_EQ(seen.position, engine::Vector3::zero());
}

TEST_F(DamagableObjectTest, ZeroMaximumDiesOnEveryEnableAndDropsStuckKnives) {
    auto* go = engine::GameObject::Create("Chest");
    Knife* knife = StuckKnife(go);
    // Deactivated before the component is added, so that the Died handler is in place before the
    // enable that kills. No maximum is set, which leaves it at 0.
    go->SetActive(false);
    auto* d = go->AddComponent<DamagableObject>();
    int died = 0;
    bool knifeFreeWhenDied = false;
    d->Died.Subscribe([&](DamagableObject*) {
        ++died;
        // Sampled inside the handler, because once SetActive has returned both steps are done and
        // their order can no longer be told.
        knifeFreeWhenDied = knife->transform()->parent() == nullptr;
    });
    go->SetActive(true);
    EXPECT_EQ(died, 1);
    EXPECT_TRUE(knifeFreeWhenDied) << "stuck knives are freed before Died is raised";
    EXPECT_FALSE(d->IsAlive());
}

TEST_F(DamagableObjectTest, InactiveKnivesBelowAreNotFreed) {
    DamagableObject* d = MakeDamagable(1);
    engine::GameObject* knifeObject = StuckKnife(d->gameObject())->gameObject();
    // The search for stuck knives passes over inactive objects, so this one stays a child of the
    // dead object.
    knifeObject->SetActive(false);
    d->ApplyDamage(1);
    EXPECT_EQ(knifeObject->transform()->parent(), d->transform());
}

TEST_F(DamagableObjectTest, ReenabledDeadObjectLivesAndCanDieAgain) {
    DamagableObject* d = MakeDamagable(2);
    int died = 0;
    d->Died.Subscribe([&](DamagableObject*) { ++died; });
    d->ApplyDamage(2);
    // Switches the component rather than the object. Its enable refills the health just the same
    // and ends the death, so a second fatal hit raises Died again and the count reaches 2.
    d->SetEnabled(false);
    d->SetEnabled(true);
    EXPECT_EQ(d->Health(), 2);
    d->ApplyDamage(2);
    EXPECT_EQ(died, 2);
}

TEST_F(DamagableObjectTest, WritingHealthToZeroRunsDeath) {
    DamagableObject* d = MakeDamagable(4);
    Record(d);
    // Writing the health runs the death but is not a hit, so no Damaged follows.
    d->SetHealth(0);
    EXPECT_EQ(events, (std::vector<std::string>{"Died alive=0 hp=0"}));
}

TEST_F(DamagableObjectTest, CollisionObjectPassesHitsToItsOwner) {
    DamagableObject* owner = MakeDamagable(5, "Mob");
    auto* part = engine::GameObject::Create("Arm");
    part->transform()->SetParent(owner->transform());
    auto* collider = part->AddComponent<DamagableCollisionObject>();
    EXPECT_FALSE(collider->IsAlive()) << "no owner yet";
    collider->ApplyDamage(1);  // without an owner: only its own event, no crash
    collider->Init(owner);
    EXPECT_TRUE(collider->IsAlive());
    EXPECT_EQ(collider->gameObject(), part);

    std::vector<std::string> order;
    collider->Damaged.Subscribe([&](DamageData) { order.push_back("collider"); });
    // Both handlers append to one list, which shows that the part raises its own event before it
    // passes the hit on.
    owner->Damaged.Subscribe([&](DamagableObject*, DamageData) { order.push_back("owner"); });
    collider->ApplyDamage(5);
    EXPECT_EQ(order, (std::vector<std::string>{"collider", "owner"}));
    EXPECT_FALSE(collider->IsAlive());

    order.clear();
    // The part still raises its event after its owner has died, so that event alone does not mean
    // that health was lost.
    collider->ApplyDamage(3);
    EXPECT_EQ(order, (std::vector<std::string>{"collider"})) << "a dead owner ignores the hit";
    EXPECT_EQ(owner->Health(), 0);
}

TEST_F(DamagableObjectTest, EventTriggerInvokesWiredMethods) {
    auto* go = engine::GameObject::Create("Barrel");
    go->SetActive(false);
    auto* d = go->AddComponent<DamagableObject>();
    d->SetMaxHealth(3);
    auto* trigger = go->AddComponent<DamagableObjectEventTrigger>();
    // The death wires another barrel's Kill by name.
    DamagableObject* other = MakeDamagable(9, "Other");
    // The method is found by its name at run time, so renaming Kill would break this without a
    // compile error.
    trigger->OnDie.AddPersistentCall(other, "Kill");
    int hits = 0;
    trigger->OnDamage.AddListener([&] { ++hits; });
    go->SetActive(true);
    d->ApplyDamage(1);
    EXPECT_EQ(hits, 1);
    EXPECT_TRUE(other->IsAlive());
    // With the earlier hit this makes 3 of 3. The fatal hit counts for OnDamage too, and the wired
    // Kill takes the other object from 9 to dead.
    d->ApplyDamage(2);
    EXPECT_EQ(hits, 2);
    EXPECT_FALSE(other->IsAlive());
}

TEST_F(DamagableObjectTest, PartsOffsetPosesPartsByRemainingHealth) {
    auto* go = engine::GameObject::Create("Crate");
    go->SetActive(false);
    auto* d = go->AddComponent<DamagableObject>();
    d->SetMaxHealth(10);
    auto* parts = go->AddComponent<DamagableObjectPartsOffset>();
    auto* lid = engine::GameObject::Create("Lid");
    lid->transform()->SetParent(go->transform());
    // The lists run in parallel: the same index in each describes one part, with its pose at full
    // health and its pose at none.
    parts->transforms = {lid->transform()};
    parts->initPositions = {{0, 0, 0}};
    parts->endPositions = {{2, 4, 0}};
    parts->initRotations = {engine::Quaternion::identity()};
    parts->endRotations = {engine::Quaternion::Euler(0, 0, 90)};
    go->SetActive(true);

    // Half the health is gone, so the lid stands halfway: (0, 0) to (2, 4) gives (1, 2), and 0 to
    // 90 degrees gives 45.
    d->ApplyDamage(5);
    EXPECT_NEAR(lid->transform()->localPosition().x, 1.0f, 1e-5f);
    EXPECT_NEAR(lid->transform()->localPosition().y, 2.0f, 1e-5f);
    // The angle is read back from a rotation stored as a quaternion, hence a wider tolerance than
    // for the positions.
    EXPECT_NEAR(lid->transform()->localEulerAngles().z, 45.0f, 1e-3f);
    d->ApplyDamage(7);  // health -2: clamped to the end pose
    EXPECT_NEAR(lid->transform()->localPosition().y, 4.0f, 1e-5f);
    EXPECT_NEAR(lid->transform()->localEulerAngles().z, 90.0f, 1e-3f);
    go->SetActive(false);
    go->SetActive(true);  // the refill leaves the parts where the last hit put them
    EXPECT_NEAR(lid->transform()->localPosition().y, 4.0f, 1e-5f);
}

TEST_F(DamagableObjectTest, PartsOffsetWithZeroMaximumTakesTheEndPose) {
    auto* go = engine::GameObject::Create("Crate");
    auto* d = go->AddComponent<DamagableObject>();  // maximum 0: dead from the first enable
    auto* parts = go->AddComponent<DamagableObjectPartsOffset>();
    auto* lid = engine::GameObject::Create("Lid");
    parts->transforms = {lid->transform()};
    parts->initPositions = {{0, 0, 0}};
    parts->endPositions = {{0, 3, 0}};
    parts->initRotations = {engine::Quaternion::identity()};
    parts->endRotations = {engine::Quaternion::identity()};
    d->SetMaxHealth(0);
    // The write is not limited by the maximum of 0 and brings the object back to life. That is
    // needed because a dead object ignores hits, and the parts would not be moved.
    d->SetHealth(1);  // alive for one hit
    d->ApplyDamage(1);
    // A maximum of 0 gives no usable share of remaining health, so the end pose at y = 3 is
    // expected instead of a blend.
    EXPECT_FLOAT_EQ(lid->transform()->localPosition().y, 3.0f);
}

}  // namespace
