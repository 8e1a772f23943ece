// What one knife contact does after the stick test: sticking (with its shift, hit and the
// dead-target case), forgiven and failed bounces with their single scratch, knife-damaging
// surfaces, the lasting-contact re-tests, and the exact order of everything raised.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/knife/Knife.h"
#include "game/world/damage/DamagableObject.h"
#include "tests/game/knife/KnifeTestScene.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vector3;
using Events = std::vector<std::string>;
using namespace knife_test;

// The normal of a surface's top face, used for the contacts these tests build.
const Vector3 kUp{0, 1, 0};

std::string Outcome(const CollisionInfo& info) {
    return info.isStucked ? "stuck" : "bounced";
}

// Any power other than Scratch or Critical is written as Normal.
std::string PowerName(DamagePowerType p) {
    return p == DamagePowerType::Scratch ? "Scratch" : p == DamagePowerType::Critical ? "Critical" : "Normal";
}

// The tests hand made-up contacts straight to the knife's collision callbacks and set the clock
// themselves, so speed, normal and time are exact. Watch writes what is raised into one shared
// list, and comparing the whole list checks order and absence together.
class KnifeContactTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        data = std::make_unique<KnifeData>();
        KnifeLevelData level;
        level.hp = 3;
        // This is the 10 seen in the logged hits of a sticking knife. Scratches cost 1 whatever
        // this value is.
        level.damage = 10;
        level.critHitPower = 1.5f;
        data->levelData.push_back(level);
        wood = materials.Make({}, "Wood");
        // At this hardness the knife bounces off in these tests, while the default material of
        // wood lets it stick.
        metal = materials.Make({.hardness = 1.0f}, "Metal");
        spikes = materials.Make({.hardness = 1.0f, .damageKnife = true}, "Spikes");
    }

    // Init supplies the level data that hits take their damage from, so it must run before the
    // first contact.
    Knife* NewKnife() {
        Knife* knife = MakeKnife({.stuckDepth = 0.05f, .maxStuckDepth = 0.2f});
        knife->Init(data.get());
        return knife;
    }

    // A surface with a receiver and, when health > 0, a damage model on the same object.
    engine::GameObject* Surface(const std::string& name, CollisionMaterial* material, int health = 0) {
        auto* go = MakeSurface(name, {0, -1, 0}, {4, 1, 1}, material);
        if (health > 0) {
            // The object is inactive while the health is set, so the damage model wakes with its
            // maximum already in place.
            go->SetActive(false);
            // The member keeps just the latest damageable surface. A test with two of them must
            // save the first pointer before making the second.
            target = go->AddComponent<DamagableObject>();
            target->SetMaxHealth(health);
            go->SetActive(true);
        }
        return go;
    }

    // Everything one contact raises, in order: the receiver, the target and the knife.
    void Watch(Knife* knife, engine::GameObject* surface) {
        // Subscribe before the contact, since earlier events are not recorded. The receiver,
        // target and knife share one list, so their entries show the order across objects, not
        // just within one.
        surface->GetComponent<CollisionObject>()->Collided.Subscribe(
            [this](CollisionInfo info) { events.push_back("receiver " + Outcome(info)); });
        if (auto* d = surface->GetComponent<DamagableObject>())
            d->Damaged.Subscribe([this](DamagableObject*, DamageData hit) {
                events.push_back("target hit " + std::to_string(hit.Damage()));
            });
        knife->Placed.Subscribe([this, knife](TransformPointDataPtr) {
            // The text records the knife's state at the moment Placed is raised, which the final
            // state could not show: kinematic already, parent not yet set.
            events.push_back(std::string("Placed") + (knife->rigidbody->isKinematic() ? " kinematic" : "") +
                             (knife->transform()->parent() ? " parented" : ""));
        });
        knife->OtherObjectDamaged.Subscribe([this](const CollisionInfo&, DamageData hit) {
            events.push_back("OtherObjectDamaged " + std::to_string(hit.Damage()) + " " +
                             PowerName(hit.powerType));
        });
        knife->Damaged.Subscribe([this](int damage, bool dodgable) {
            events.push_back("Damaged " + std::to_string(damage) + (dodgable ? " dodgable" : ""));
        });
        knife->ReactedToCollision.Subscribe(
            [this](const CollisionInfo& info) { events.push_back("ReactedToCollision " + Outcome(info)); });
        knife->Collided.Subscribe(
            [this](const CollisionInfo& info) { events.push_back("Collided " + Outcome(info)); });
    }

    // The callback is called directly and no physics step runs, so one call is exactly one contact
    // start.
    static void Enter(Knife* knife, engine::GameObject* surface, float speed = 6.0f) {
        auto c = SyntheticContact::Tip(knife, surface, kUp, speed);
        knife->OnCollisionEnter(c.collision);
    }
    static void Stay(Knife* knife, engine::GameObject* surface, float speed = 6.0f) {
        auto c = SyntheticContact::Tip(knife, surface, kUp, speed);
        knife->OnCollisionStay(c.collision);
    }
    // Only the clock value changes. No frame runs, so nothing else in the scene moves on.
    static void At(double seconds) { engine::Time::time = seconds; }

    std::unique_ptr<KnifeData> data;
    Materials materials;
    CollisionMaterial* wood = nullptr;
    CollisionMaterial* metal = nullptr;
    CollisionMaterial* spikes = nullptr;
    DamagableObject* target = nullptr;
    Events events;
};

TEST_F(KnifeContactTest, StickIntoADamageableObject) {
    Knife* knife = NewKnife();
    auto* surface = Surface("Target", wood, 30);
    Watch(knife, surface);
    Enter(knife, surface);

    // The target takes its damage, and raises its own event, before the knife reports the hit. The
    // two general events come last, so their listeners see a hit that is already settled.
    EXPECT_EQ(events, (Events{"receiver stuck", "Placed kinematic", "target hit 10",
                              "OtherObjectDamaged 10 Normal", "ReactedToCollision stuck", "Collided stuck"}))
        << "Placed comes before the knife is parented";
    EXPECT_TRUE(knife->IsStucked());
    EXPECT_FALSE(knife->IsFailed());
    EXPECT_EQ(knife->transform()->parent(), surface->transform());
    // The depth here is 0.1, between the stuckDepth of 0.05 and the limit of 0.2: the knife moves
    // from y = 0 to -0.1.
    EXPECT_NEAR(knife->transform()->position().y, -0.1f, 1e-4f) << "shifted into the surface by the depth";
    EXPECT_EQ(target->Health(), 20);
    ASSERT_TRUE(knife->CurrentPointData());
    // The stored point moves by the same 0.1, from -0.6 to -0.7, so it stays matched to the
    // shifted knife.
    EXPECT_NEAR(knife->CurrentPointData()->WorldPos().y, -0.7f, 1e-4f) << "the contact point minus the depth";
    EXPECT_NEAR(knife->CurrentPointData()->WorldNormal().y, 1.0f, 1e-4f) << "the knife's up axis";
}

TEST_F(KnifeContactTest, StickIntoADeadObjectFreesTheKnifeAndStillHits) {
    Knife* knife = NewKnife();
    auto* surface = Surface("Chest", wood, 30);
    // The target dies before Watch subscribes, so nothing raised by the kill gets into the list.
    target->Kill();
    Watch(knife, surface);
    Enter(knife, surface);

    // The receiver still hears a stick and the knife still reports its 10 damage, but there is no
    // target hit entry, because the dead target raises no Damaged.
    EXPECT_EQ(events, (Events{"receiver stuck", "Placed kinematic", "OtherObjectDamaged 10 Normal",
                              "ReactedToCollision stuck", "Collided stuck"}));
    // The contact counts as stuck although the knife is not: it ends free, without parent or
    // shift, and can fall on.
    EXPECT_FALSE(knife->IsStucked());
    EXPECT_EQ(knife->transform()->parent(), nullptr);
    EXPECT_NEAR(knife->transform()->position().y, 0.0f, 1e-5f) << "no shift";
}

TEST_F(KnifeContactTest, ForgivenBouncesScratchOnceAndRaiseOnlyCollided) {
    Knife* knife = NewKnife();
    auto* surface = Surface("Crate", metal, 30);
    Watch(knife, surface);
    Enter(knife, surface);
    Enter(knife, surface);

    // The first bounce costs the target 1 point. The second raises nothing but the receiver's
    // event and Collided, as the throw's scratch is spent. ReactedToCollision is missing from
    // both, which is how a listener can tell a forgiven bounce.
    EXPECT_EQ(events, (Events{"receiver bounced", "target hit 1", "OtherObjectDamaged 1 Scratch",
                              "Collided bounced", "receiver bounced", "Collided bounced"}));
    EXPECT_FALSE(knife->IsFailed());
    EXPECT_EQ(target->Health(), 29);
}

TEST_F(KnifeContactTest, ABounceAfterTheWindowFails) {
    Knife* knife = NewKnife();
    auto* surface = Surface("Crate", metal, 30);
    Watch(knife, surface);
    // The window's end is not part of it: a bounce at exactly failsSkipTime already fails, and one
    // 0.01 s earlier is forgiven.
    At(knife->failsSkipTime);  // exactly the window after the throw (at time 0)
    Enter(knife, surface);

    EXPECT_EQ(events, (Events{"receiver bounced", "target hit 1", "OtherObjectDamaged 1 Scratch",
                              "ReactedToCollision bounced", "Collided bounced"}));
    EXPECT_TRUE(knife->IsFailed());

    // Clearing the list makes the next check speak for the second contact alone.
    events.clear();
    Enter(knife, surface);
    EXPECT_TRUE(events.empty()) << "a failed knife handles no contact start";
}

TEST_F(KnifeContactTest, ABounceJustInsideTheWindowIsForgiven) {
    Knife* knife = NewKnife();
    auto* surface = Surface("Wall", metal);
    At(knife->failsSkipTime - 0.01);
    Enter(knife, surface);
    EXPECT_FALSE(knife->IsFailed());
}

TEST_F(KnifeContactTest, FiveBouncesAreForgivenTheSixthFails) {
    Knife* knife = NewKnife();
    auto* surface = Surface("Wall", metal);
    int reactions = 0, collisions = 0;
    knife->ReactedToCollision.Subscribe([&](const CollisionInfo&) { ++reactions; });
    knife->Collided.Subscribe([&](const CollisionInfo&) { ++collisions; });
    // The clock stays at 0, inside the time window, so only the number of bounces can make the
    // knife fail here.
    for (int i = 0; i < knife->maxFailCollisionsSkipCount; ++i) Enter(knife, surface);
    EXPECT_FALSE(knife->IsFailed());
    EXPECT_EQ(reactions, 0);
    Enter(knife, surface);
    EXPECT_TRUE(knife->IsFailed());
    EXPECT_EQ(reactions, 1);
    // Collided is raised for forgiven bounces too, so it counts 5 + 1 = 6 while ReactedToCollision
    // counts 1.
    EXPECT_EQ(collisions, 6);
}

TEST_F(KnifeContactTest, AKnifeDamagingSurfaceNeverForgivesAndCostsOnePoint) {
    Knife* knife = NewKnife();
    auto* surface = Surface("Spikes", spikes);
    Watch(knife, surface);
    Enter(knife, surface);
    // This is the first bounce and at time 0, so both the count and the window would forgive it,
    // but the surface overrules them. The damage is not dodgable, and with no damage model on the
    // surface there is no scratch.
    EXPECT_EQ(events,
              (Events{"receiver bounced", "Damaged 1", "ReactedToCollision bounced", "Collided bounced"}));
    EXPECT_TRUE(knife->IsFailed());
}

TEST_F(KnifeContactTest, AnInvincibleKnifeTakesNoDamageFromTheSurface) {
    Knife* knife = NewKnife();
    auto* surface = Surface("Spikes", spikes);
    knife->MakeInvincible(4.0f);
    Watch(knife, surface);
    Enter(knife, surface);
    // Invincibility removes only the Damaged entry. The bounce is still reacted to and not treated
    // as forgiven.
    EXPECT_EQ(events, (Events{"receiver bounced", "ReactedToCollision bounced", "Collided bounced"}));
}

TEST_F(KnifeContactTest, ScratchesOnDifferentObjectsCountOncePerThrow) {
    Knife* knife = NewKnife();
    auto* first = Surface("First", metal, 30);
    // The next Surface call overwrites target, so the first model is kept here.
    DamagableObject* firstTarget = target;
    auto* second = Surface("Second", metal, 30);
    Enter(knife, first);
    Enter(knife, second);
    EXPECT_EQ(firstTarget->Health(), 29);
    // The scratch belongs to the throw and not to the object: the first target drops to 29 and the
    // second stays at 30.
    EXPECT_EQ(target->Health(), 30);
}

TEST_F(KnifeContactTest, AStuckKnifeIsRetestedOnLastingContactWithoutSinkingOrDamage) {
    Knife* knife = NewKnife();
    auto* surface = Surface("Rammer", wood, 30);
    // This contact deals the 10 damage that leaves the target at 20. The listeners below are added
    // afterwards, so they count re-tests only.
    Enter(knife, surface);  // at time 0
    ASSERT_TRUE(knife->IsStucked());
    const Vector3 stuckAt = knife->transform()->position();
    int handled = 0;
    knife->Collided.Subscribe([&](const CollisionInfo& info) {
        ++handled;
        EXPECT_TRUE(info.kinematicKnife);
    });
    int hits = 0;
    knife->OtherObjectDamaged.Subscribe([&](const CollisionInfo&, DamageData) { ++hits; });

    // Every 0.5 s since the last such re-test, and on every step 0.15 s after the contact start.
    const struct {
        double time;
        int handledSoFar;
    } steps[] = {{0.10, 0}, {0.20, 1}, {0.50, 2}, {0.60, 3}, {0.80, 4}};
    // At 0.10 neither rule applies. From 0.20 on the contact is older than 0.15 s, so each Stay
    // handles it exactly once, also at 0.50, where the count goes from 1 to 2 and not to 3.
    for (const auto& s : steps) {
        At(s.time);
        Stay(knife, surface);
        EXPECT_EQ(handled, s.handledSoFar) << "at " << s.time;
    }
    EXPECT_EQ(hits, 0);
    EXPECT_EQ(target->Health(), 20);
    EXPECT_TRUE(knife->IsStucked());
    const Vector3 now = knife->transform()->position();
    // Each re-test sticks the knife again. If the depth were added each time, four of them would
    // push it visibly into the surface.
    EXPECT_NEAR(now.y, stuckAt.y, 1e-5f) << "re-sticking does not push the knife deeper";
}

TEST_F(KnifeContactTest, ContactsDuringTheLaunchAreNotHandledAtTheirStart) {
    Knife* knife = NewKnife();
    auto* floor = Surface("Floor", wood);
    knife->PlaceTo(PointOn(floor->transform(), {0, 0, 0}, kUp));
    // The knife still counts as stuck just after the throw. A contact start with the surface it is
    // leaving must be ignored then, or it could stick again at once.
    knife->Throw({0, 5, 0}, Vector3::forward());
    ASSERT_TRUE(knife->IsStucked()) << "still launching";
    // Watching starts after PlaceTo, so the Placed event of the setup is not in the list.
    Watch(knife, floor);
    Enter(knife, floor);
    EXPECT_TRUE(events.empty());
}

TEST_F(KnifeContactTest, InertiaTurnsTheStuckKnifeByTheCarriedAngle) {
    Knife* knife = MakeKnife({.angularSpeed = 500.0f, .stuckDepth = 0.05f, .maxStuckDepth = 0.2f});
    auto* surface = Surface("Log", materials.Make({.angleTolerance = 20, .inertia = true}));
    // The body takes radians per second: 500 degrees is about 8.73.
    knife->rigidbody->SetAngularVelocity({0, 0, 500.0f * engine::Mathf::Deg2Rad});
    engine::Collider* blade = knife->blades[0].bladeObject->GetComponent<engine::Collider>();
    // The contact is built by hand to lie 0.3 to the side of the knife's middle, with the knife
    // falling at 6.
    SyntheticContact c(surface,
                       {Point(blade, surface->GetComponent<engine::Collider>(), {0.3f, -0.6f, 0}, kUp)},
                       {0, -6, 0});
    float carried = 0.0f;
    knife->Collided.Subscribe([&](const CollisionInfo& info) { carried = info.inertiaAngle; });
    knife->OnCollisionEnter(c.collision);
    ASSERT_TRUE(knife->IsStucked());
    // Without this check a carried angle of 0 would pass the test with a knife that never turns.
    ASSERT_NE(carried, 0.0f);
    // Taken after the contact, so the measured turn holds only what the inertia adds once the
    // knife is stuck.
    const Vector3 upBefore = knife->transform()->up();
    Frames(12);  // about 0.2 s
    // The angle is signed about z, the axis of the spin, so a turn the wrong way fails as well.
    const float turned = Vector3::SignedAngle(upBefore, knife->transform()->up(), Vector3::forward());
    EXPECT_NEAR(turned, carried, 1e-2f);
}

}  // namespace
