// The objects damager: its cool-down (started by hits only), the layer rule for child
// colliders, the compound-body notifier, and a saw resting on a target.
#include "game/world/damage/ObjectsDamager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/world/damage/DamagableObject.h"
#include "game/world/objects/CollisionNotifier.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vector3;

class ObjectsDamagerTest : public testing_support::TestWorld {
protected:
    // Health is set while the object is inactive and the layer beforehand, so activation finds
    // both. The default of 100 leaves room for many hits of 3.
    DamagableObject* Target(const char* name, int layer = 0, int health = 100) {
        auto* go = engine::GameObject::Create(name);
        go->SetLayer(layer);
        go->SetActive(false);
        auto* d = go->AddComponent<DamagableObject>();
        d->SetMaxHealth(health);
        go->SetActive(true);
        return d;
    }
    // Attaches the damager to the given object, or to a new one when none is passed. Its listener
    // adds to the fixture's counter, which is therefore shared by the saws of one test.
    ObjectsDamager* Saw(engine::GameObject* go = nullptr) {
        if (!go) go = engine::GameObject::Create("Saw");
        auto* saw = go->AddComponent<ObjectsDamager>();
        saw->damage = 3;
        saw->Damaged.Subscribe([this] { ++damagedEvents; });
        return saw;
    }
    // Sets the global clock by hand, so cool-down cases can jump to exact times without running
    // frames.
    static void At(double t) { engine::Time::time = t; }

    int damagedEvents = 0;
};

TEST_F(ObjectsDamagerTest, HitsOncePerCoolDownAndOnlyAHitStartsIt) {
    ObjectsDamager* saw = Saw();
    DamagableObject* target = Target("Mob");
    engine::GameObject* mob = target->gameObject();
    auto* rock = engine::GameObject::Create("Rock");  // nothing to hurt
    struct Step {
        double time;
        engine::GameObject* other;
        int healthAfter;
    };
    const Step steps[] = {
        {0.4, mob, 100},  // the clock is not yet past the cool-down
        {0.6, mob, 97},   //
        {0.9, mob, 97},   // within the cool-down
        {1.2, rock, 97},  // a touch that hurts nothing
        {1.25, mob, 94},  // ... does not hold back the next hit
        {1.75, mob, 94},  // exactly the cool-down later: refused
        {1.76, mob, 91},
    };
    for (const Step& s : steps) {
        At(s.time);
        if (saw->CanDamage()) saw->Damage(s.other);
        EXPECT_EQ(target->Health(), s.healthAfter) << "at " << s.time;
    }
    // The hits at 0.6, 1.25 and 1.76 account for the drop from 100 to 91; the rock raised no
    // event.
    EXPECT_EQ(damagedEvents, 3);
}

// A collider with its own health takes the hit itself and the root is spared. One without health
// passes the hit up only if it shares the root's layer: on layer 0 the mob is hurt, on layer 12
// nobody is.
TEST_F(ObjectsDamagerTest, AChildColliderCountsForTheBodyAboveOnlyOnItsLayer) {
    struct Case {
        const char* name;
        int childLayer;
        bool childHasHealth;
        bool rootHurt, childHurt;
    };
    const Case cases[] = {
        {"hit collider with health on another layer", 12, true, false, true},
        {"plain child on the root's layer", 0, false, true, false},
        {"plain child on another layer", 12, false, false, false},
    };
    for (const Case& c : cases) {
        DamagableObject* mob = Target("Mob");
        auto* child = engine::GameObject::Create("Part");
        child->transform()->SetParent(mob->transform(), false);
        child->SetLayer(c.childLayer);
        DamagableObject* part = nullptr;
        if (c.childHasHealth) {
            child->SetActive(false);
            part = child->AddComponent<DamagableObject>();
            part->SetMaxHealth(10);
            child->SetActive(true);
        }
        At(10.0);
        // A new saw for each case means no cool-down carries over, even though the clock stands at
        // 10.0 each time.
        Saw()->Damage(child);
        EXPECT_EQ(mob->Health() < 100, c.rootHurt) << c.name;
        if (part) {
            EXPECT_EQ(part->Health() < 10, c.childHurt) << c.name;
        }
    }
}

TEST_F(ObjectsDamagerTest, ThroughTheNotifierOnlyItsOwnCollidersContactsCount) {
    auto* body = engine::GameObject::Create("Roller");
    body->SetActive(false);
    body->AddComponent<engine::RigidBody>();
    auto* notifier = body->AddComponent<CollisionNotifier>();
    auto* hull = body->AddComponent<engine::BoxCollider>();
    auto* blade = engine::GameObject::Create("Blade");
    blade->transform()->SetParent(body->transform(), false);
    auto* bladeCollider = blade->AddComponent<engine::BoxCollider>();
    // The blade is inactive while the body wakes, so the count of one below shows that the
    // notifier's search covers inactive children.
    blade->SetActive(false);  // inactive parts are collected too
    ObjectsDamager* saw = Saw(blade);
    body->SetActive(true);
    ASSERT_EQ(notifier->ObjectsToNotify().size(), 1u);
    blade->SetActive(true);

    DamagableObject* mob = Target("Mob");
    mob->gameObject()->AddComponent<engine::RigidBody>();
    auto* mobPart = engine::GameObject::Create("MobPart");
    mobPart->transform()->SetParent(mob->transform(), false);
    auto* mobCollider = mobPart->AddComponent<engine::BoxCollider>();

    // The contacts are made by hand: both points touch the same collider of the mob and differ
    // only in which of the roller's colliders is involved.
    engine::ContactPoint byHull;
    byHull.thisCollider = hull;
    byHull.otherCollider = mobCollider;
    engine::ContactPoint byBlade = byHull;
    byBlade.thisCollider = bladeCollider;
    std::vector<engine::ContactPoint> points{byHull};
    engine::Collision collision;
    collision.contacts = points;
    At(10.0);
    notifier->OnCollisionStay(collision);
    // The time was already past the cool-down, so only the choice of collider can have held this
    // hit back.
    EXPECT_EQ(mob->Health(), 100) << "the hull is not the saw";
    points.push_back(byBlade);
    // Assigned again because push_back may move the points, and the earlier assignment covered the
    // hull's contact only. The hull's point still comes first, so looking at the first contact
    // alone would miss the blade.
    collision.contacts = points;
    notifier->OnCollisionEnter(collision);
    EXPECT_EQ(mob->Health(), 97) << "the other body's object is hurt";
    EXPECT_TRUE(saw->ContainsCollider(bladeCollider));
    EXPECT_FALSE(saw->ContainsCollider(hull));
}

// The crate's top is at y = 0.5 and so is the underside of the saw, whose centre is at 1.0 with a
// height of 1, so they touch from the start.
TEST_F(ObjectsDamagerTest, ASawRestingOnATargetHitsEveryCoolDownWhileTheContactLasts) {
    auto* ground = Target("Crate");
    ground->gameObject()->AddComponent<engine::BoxCollider>()->SetSize({4, 1, 1});
    auto* sawObject = engine::GameObject::Create("Saw");
    sawObject->transform()->SetPosition({0, 1.0f, 0});
    sawObject->AddComponent<engine::BoxCollider>()->SetSize({1, 1, 1});
    auto* body = sawObject->AddComponent<engine::RigidBody>();
    // A zero threshold keeps the resting body awake; a sleeping one would stop reporting the
    // contact and the hits would end.
    body->SetSleepThreshold(0.0f);
    ObjectsDamager* saw = Saw(sawObject);
    std::vector<double> hitTimes;
    saw->Damaged.Subscribe([&] { hitTimes.push_back(engine::Time::time); });
    Frames(150);  // 2.5 s
    ASSERT_GE(hitTimes.size(), 4u);
    // The gap is slightly over 0.5 s because the cool-down must be exceeded and contacts are
    // reported in discrete steps, so the hit falls on the first step after it.
    for (size_t i = 1; i < hitTimes.size(); ++i) EXPECT_NEAR(hitTimes[i] - hitTimes[i - 1], 0.52, 0.03) << i;
    // With 3 damage per hit, the lost health must agree with the recorded hits, which shows that
    // no hit went unreported.
    EXPECT_EQ(ground->Health(), 100 - 3 * static_cast<int>(hitTimes.size()));
    EXPECT_EQ(damagedEvents, static_cast<int>(hitTimes.size()));
}

// The callback is called directly, with no physics running. The clock does not move between the
// two calls, so the second one falls inside the cool-down started by the first.
TEST_F(ObjectsDamagerTest, AColliderEnteringItsTriggerIsHurt) {
    ObjectsDamager* saw = Saw();
    DamagableObject* mob = Target("Mob");
    auto* c = mob->gameObject()->AddComponent<engine::BoxCollider>();
    At(10.0);
    saw->OnTriggerEnter(c);
    EXPECT_EQ(mob->Health(), 97);
    saw->OnTriggerEnter(c);
    EXPECT_EQ(mob->Health(), 97) << "within the cool-down";
}

}  // namespace
