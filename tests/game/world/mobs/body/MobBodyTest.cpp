// The mob body over its kinds: hit colliders that reach the body, the death routine's order,
// the moving flag and the physics step, constraint sets and arrival tolerance.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/runtime/Time.h"
#include "game/world/damage/DamagableCollisionObject.h"
#include "game/world/mobs/BaseMob.h"
#include "game/world/mobs/body/MobAnimationEvents.h"
#include "game/world/mobs/body/MovingMob.h"
#include "game/world/mobs/body/StaticMob.h"
#include "game/world/geometry/WayPointPath.h"
#include "game/world/mobs/ground/GroundMob.h"
#include "game/world/mobs/ground/PathMovingMob.h"
#include "tests/game/world/mobs/MobTestScene.h"

namespace mob_body_test {

// Counts the physics steps a moving body is given, with their durations.
class CountingMob : public MovingMob {
public:
    // Takes the place of real movement, so the body stays where it was put and a test can count
    // steps without it ever arriving.
    void MoveCycle(float deltaTime) override { steps.push_back(deltaTime); }
    std::vector<float> steps;
    static void Reflect(engine::TypeBuilder<CountingMob>& t) { t.Base<MovingMob>(); }
};

}  // namespace mob_body_test

namespace {

using engine::Vector3;
using mob_body_test::CountingMob;
using mob_test::FakeStuckBody;

enum class Kind { Base, Static, Moving, Ground, Path };

struct KindCase {
    const char* name;
    Kind kind;
};

// Path is left out because the death tests that loop over this table expect the mob's own object
// to go dark, while a path slider keeps its object up and has a death test of its own.
const KindCase kKinds[] = {
    {"base", Kind::Base},
    {"static", Kind::Static},
    {"moving", Kind::Moving},
    {"ground", Kind::Ground},
};

class MobBodyTest : public mob_test::MobScene {
protected:
    // Builds a mob of the given kind and leaves switching it on to the caller. Tests set
    // deathTime, add children and subscribe first, because enabling already acts: it straightens a
    // moving body and starts the death of a mob without health.
    BaseMob* Make(Kind kind, Vector3 position = {}, int maxHealth = 3) {
        switch (kind) {
            case Kind::Base: return MakeMob<BaseMob>("Mob", position, maxHealth);
            case Kind::Static: {
                auto* mob = MakeMob<StaticMob>("Mob", position, maxHealth);
                auto* brain = engine::GameObject::Create("Brain", level);
                brain->transform()->SetParent(mob->transform(), false);
                mob->brainObject = brain;
                return mob;
            }
            case Kind::Moving: return WithBody(MakeMob<CountingMob>("Mob", position, maxHealth));
            case Kind::Ground: {
                auto* mob = WithBody(MakeMob<GroundMob>("Mob", position, maxHealth));
                mob->speed = 2.0f;
                return mob;
            }
            case Kind::Path: {
                // The mob's object stays; a child body slides along a path drawn in its space.
                auto* mob = MakeMob<PathMovingMob>("Mob", position, maxHealth);
                mob->path = mob->gameObject()->AddComponent<WayPointPath>();
                // The points are relative to the mob. For a mob at (10, 0, 0) the path runs in the
                // world from (10, 0) to the corner at (14, 0) and then up to (14, 4).
                mob->path->points = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}};
                auto* slider = engine::GameObject::Create("Slider", level);
                slider->transform()->SetParent(mob->transform(), false);
                auto* body = slider->AddComponent<engine::RigidBody>();
                // Kinematic and without gravity, so neither forces nor falling add to the steps
                // the mob makes itself.
                body->SetIsKinematic(true);
                body->SetUseGravity(false);
                // The child's body is registered, not one on the mob's object. From here on
                // mob->Rigidbody()->transform() travels while mob->transform() stays, so a test
                // has to read the one it means.
                mob->SetRigidbody(body);
                mob->speed = 2.0f;
                auto* platform = engine::GameObject::Create("Platform", level);
                platform->transform()->SetParent(mob->transform(), false);
                mob->platformObject = platform;
                return mob;
            }
        }
        // Every enumerator returns above, so this is reached only by a value outside the enum.
        return nullptr;
    }
    template <class T>
    static T* WithBody(T* mob) {
        // Registers the RigidBody found on the mob's own object. The concrete T* is returned so
        // that callers can go on to set fields of that kind, such as speed.
        mob->SetRigidbody(mob->gameObject()->template GetComponent<engine::RigidBody>());
        return mob;
    }
    // A hit collider on a child of the mob, switched off when `active` is false.
    DamagableCollisionObject* HitCollider(BaseMob* mob, bool active) {
        // The hit part gets no reference to the mob here. Being its child is the one link set up,
        // so the damage has to find its way to the body through the hierarchy.
        auto* go = engine::GameObject::Create("Hit", level);
        go->transform()->SetParent(mob->transform(), false);
        go->AddComponent<engine::BoxCollider>();
        auto* hit = go->AddComponent<DamagableCollisionObject>();
        go->SetActive(active);
        return hit;
    }
};

TEST_F(MobBodyTest, EveryHitColliderBelowHurtsTheBodyAlsoOneSwitchedOnLater) {
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.name);
        BaseMob* mob = Make(c.kind);
        DamagableCollisionObject* shown = HitCollider(mob, true);
        // Still off when the mob is enabled below, and switched on afterwards. A body that
        // connected just its active children at that moment would miss this one.
        DamagableCollisionObject* hidden = HitCollider(mob, false);
        mob->gameObject()->SetActive(true);
        hidden->gameObject()->SetActive(true);

        shown->ApplyDamage(DamageData(1));
        hidden->ApplyDamage(DamageData(1));

        // Both hits count against the body's health: 3 - 1 - 1 = 1. The third hit below brings it
        // to 0 and kills the mob.
        EXPECT_EQ(mob->Health(), 1);
        EXPECT_TRUE(hidden->IsAlive());
        hidden->ApplyDamage(DamageData(1));
        EXPECT_FALSE(mob->IsAlive());
        engine::DestroyImmediate(mob->gameObject());
    }
}

TEST_F(MobBodyTest, DeathRoutineFreesKnivesThenGoesDarkThenRaisesDestructedThenReturnsParts) {
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.name);
        BaseMob* mob = Make(c.kind);
        mob->deathTime = 0.5f;
        engine::GameObject* go = mob->gameObject();
        go->SetActive(true);
        FakeStuckBody* early = StickInto(go);
        std::vector<std::string> story;
        mob->Died.Subscribe([&](DamagableObject*) { story.push_back("died"); });
        mob->Destructed.AddListener([&] {
            // The text records whether the object was still active at the moment of the event, so
            // comparing the story later proves that going dark came before Destructed.
            story.push_back(go->activeSelf() ? "destructed while active" : "destructed");
        });
        PoolPartUnder(go);
        // One of the two parts is switched off, yet both must come back to the pool, hence the + 2
        // below. The pool is counted after both parts exist, so that making them cannot disturb
        // the difference.
        PoolPartUnder(go)->gameObject()->SetActive(false);
        const size_t pooledBefore = PartsInPool();

        mob->Kill();
        EXPECT_EQ(story, std::vector<std::string>{"died"});
        // One entry that is true means the knife was freed once, inside Kill, while its object was
        // still active.
        EXPECT_EQ(early->activeWhenFreed, std::vector<bool>{true});
        // A knife that sticks in the wreck during its last seconds.
        FakeStuckBody* late = StickInto(go);

        Frames(27);  // 0.45 s
        EXPECT_TRUE(go->activeSelf());
        EXPECT_EQ(story.size(), 1u);
        // 27 + 6 = 33 frames at 60 a second make 0.55 s, just past the deathTime of 0.5 s.
        Frames(6);

        EXPECT_FALSE(go->activeSelf());
        EXPECT_EQ(story, (std::vector<std::string>{"died", "destructed"}));
        // The late knife is freed before the object is switched off. In the opposite order the
        // entry would be false.
        EXPECT_EQ(late->activeWhenFreed, std::vector<bool>{true});
        EXPECT_EQ(PartsInPool(), pooledBefore + 2);
        // One more second, to show that Destructed is not raised a second time.
        Frames(60);
        EXPECT_EQ(story.size(), 2u);
        engine::DestroyImmediate(go);
    }
}

TEST_F(MobBodyTest, AMobWithoutHealthDiesWhenEnabledAndIsRemovedLater) {
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.name);
        BaseMob* mob = Make(c.kind, {}, 0);
        mob->deathTime = 0.25f;
        int destructed = 0;
        // Subscribed before enabling, since enabling is what starts this death.
        mob->Destructed.AddListener([&] { ++destructed; });
        mob->gameObject()->SetActive(true);
        EXPECT_FALSE(mob->IsAlive());
        // 12 frames are 0.2 s, short of the 0.25 s deathTime; the 4 that follow bring it to about
        // 0.27 s. A death at enabling therefore waits as long as one from damage.
        Frames(12);
        EXPECT_EQ(destructed, 0);
        Frames(4);
        EXPECT_EQ(destructed, 1);
        EXPECT_FALSE(mob->gameObject()->activeSelf());
        engine::DestroyImmediate(mob->gameObject());
    }
}

TEST_F(MobBodyTest, StaticMobSwitchesItsBrainOffAfterFreeingTheKnifeInIt) {
    auto* mob = static_cast<StaticMob*>(Make(Kind::Static));
    mob->gameObject()->SetActive(true);
    FakeStuckBody* inBrain = StickInto(mob->gameObject(), mob->brainObject.get());
    mob->Kill();
    // Checked without running a frame: the brain goes dark inside Kill and does not wait for
    // deathTime.
    EXPECT_FALSE(mob->brainObject->activeSelf());
    EXPECT_EQ(inBrain->activeWhenFreed, std::vector<bool>{true});
    // The knife was under the brain, which is now off. It can be active in the hierarchy only if
    // it has left that parent.
    EXPECT_TRUE(inBrain->gameObject()->activeInHierarchy());
}

class MovingMobTest : public MobBodyTest {
protected:
    CountingMob* MakeMoving(Vector3 position = {}) {
        auto* mob = static_cast<CountingMob*>(Make(Kind::Moving, position));
        // Tilted before the object is switched on, so that enabling has a rotation to straighten.
        mob->transform()->SetLocalRotation(engine::Quaternion::Euler(10, 20, 30));
        mob->gameObject()->SetActive(true);
        return mob;
    }
};

TEST_F(MovingMobTest, EnablingStraightensTheBodyAndFreezesItIntoThePlane) {
    CountingMob* mob = MakeMoving();
    // 120 is 8 + 16 + 32 + 64. After Kill the value is 8, so the other three bits are released at
    // death.
    EXPECT_EQ(mob->Constraints(), 120);
    // Asked of the physics body as well, because the mob's own getter alone would not show that
    // the value was applied.
    EXPECT_EQ(mob->Rigidbody()->constraints(), 120);
    EXPECT_TRUE(mob->transform()->localRotation() == engine::Quaternion::identity());
    mob->Kill();
    EXPECT_EQ(mob->Constraints(), 8);
}

TEST_F(MovingMobTest, OnlyAMovingBodyGetsThePhysicsStep) {
    CountingMob* mob = MakeMoving();
    // A frame as long as fixedDeltaTime holds one physics step, which is why five frames must
    // later give exactly five entries.
    Frames(5, engine::Time::fixedDeltaTime);
    EXPECT_TRUE(mob->steps.empty());
    mob->MoveTo({3, 0, 0});
    Frames(5, engine::Time::fixedDeltaTime);
    EXPECT_EQ(mob->steps, std::vector<float>(5, engine::Time::fixedDeltaTime));
    mob->StopMove();
    Frames(3, engine::Time::fixedDeltaTime);
    EXPECT_EQ(mob->steps.size(), 5u);
}

TEST_F(MovingMobTest, StopThenStartResumesTowardsTheSameTarget) {
    CountingMob* mob = MakeMoving();
    mob->MoveTo({4, 2, 0});
    mob->StopMove();
    EXPECT_FALSE(mob->IsMoving());
    mob->StartMove();
    EXPECT_TRUE(mob->IsMoving());
    // StopMove clears the moving flag but keeps the target, so StartMove needs no new MoveTo.
    EXPECT_EQ(mob->MovePosition(), Vector3(4, 2, 0));
}

TEST_F(MovingMobTest, DeathStopsTheBodyAndNothingStartsItAgain) {
    CountingMob* mob = MakeMoving();
    mob->MoveTo({4, 0, 0});
    mob->Kill();
    EXPECT_FALSE(mob->IsMoving());
    mob->StartMove();
    // Neither call may set the moving flag on a dead mob, whether it reuses the old target or
    // brings a new one.
    mob->MoveTo({-4, 0, 0});
    EXPECT_FALSE(mob->IsMoving());
    Frames(3, engine::Time::fixedDeltaTime);
    EXPECT_TRUE(mob->steps.empty());
    // Enabled again, it lives and moves again.
    mob->gameObject()->SetActive(false);
    // Switching the object off and on revives the mob, and StartMove is obeyed again.
    mob->gameObject()->SetActive(true);
    mob->StartMove();
    EXPECT_TRUE(mob->IsMoving());
}

TEST_F(MovingMobTest, AMoveIsCompletedWithinTheThresholdEdgeIncluded) {
    struct Case {
        float distance;
        bool completed;
    };
    // The edge is 0.1: a distance equal to it counts as arrived, while 0.1001 does not.
    const Case cases[] = {{0.0f, true}, {0.05f, true}, {0.1f, true}, {0.1001f, false}, {2.0f, false}};
    CountingMob* mob = MakeMoving();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        // No frames run and the body stays at the origin, so the target's height is the whole
        // distance left.
        mob->MoveTo({0, c.distance, 0});
        EXPECT_EQ(mob->IsMoveCompleted(), c.completed);
    }
}

TEST_F(MovingMobTest, EachWalkingKindReachesItsMovePositionInPhysicsSteps) {
    struct Case {
        const char* name;
        Kind kind;
        Vector3 start;
        Vector3 target;
        Vector3 arrival;  // where the moving body ends
    };
    // Targets and arrivals are in world space. With the slider's mob at (10, 0, 0), the target
    // (13, 1, 0) lies 1 above the first leg and projects to (13, 0, 0), while (15, 3, 0) lies 1
    // beside the second leg and projects to (14, 3, 0).
    const Case cases[] = {
        {"ground walker, to the right", Kind::Ground, {0, 0, 0}, {3, 0, 0}, {3, 0, 0}},
        {"ground walker, to the left, height ignored", Kind::Ground, {5, 0, 0}, {1, 0, 0}, {1, 0, 0}},
        {"path slider, to the nearest path point", Kind::Path, {10, 0, 0}, {13, 1, 0}, {13, 0, 0}},
        {"path slider, round the corner", Kind::Path, {10, 0, 0}, {15, 3, 0}, {14, 3, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* mob = static_cast<MovingMob*>(Make(c.kind, c.start));
        mob->gameObject()->SetActive(true);
        mob->MoveTo(c.target);
        Frames(5, engine::Time::fixedDeltaTime);
        // Read through the registered body, since for the path slider that is a child and the
        // mob's own position would never change.
        const Vector3 earlyStep = mob->Rigidbody()->transform()->position();
        EXPECT_GT((earlyStep - c.start).magnitude(), 0.0f);
        EXPECT_LT((c.arrival - earlyStep).magnitude(), (c.arrival - c.start).magnitude());
        Frames(400, engine::Time::fixedDeltaTime);
        const Vector3 end = mob->Rigidbody()->transform()->position();
        // The tolerance equals the arrival threshold: a body may end up to 0.1 short of its goal
        // and still count as there.
        EXPECT_NEAR(end.x, c.arrival.x, 0.1f);
        EXPECT_NEAR(end.y, c.arrival.y, 0.1f);
        if (c.kind == Kind::Path) {
            // The mob's own object stays; the sliding body is what arrives.
            EXPECT_EQ(mob->transform()->position(), c.start);
            // The sum comes to c.arrival. Completion must be measured from the sliding body,
            // because the mob's own object is still 3 or more units away at the start.
            mob->MoveTo(c.start + c.arrival - c.start);
            EXPECT_TRUE(mob->IsMoveCompleted());
        }
        engine::DestroyImmediate(mob->gameObject());
    }
}

TEST_F(MovingMobTest, APathSliderLeavesItsObjectUpAndRemovesItsPlatformAfterDeath) {
    auto* mob = static_cast<PathMovingMob*>(Make(Kind::Path));
    mob->deathTime = 0.5f;
    engine::GameObject* go = mob->gameObject();
    go->SetActive(true);
    FakeStuckBody* stuck = StickInto(go);
    int destructed = 0;
    mob->Destructed.AddListener([&] { ++destructed; });
    PoolPartUnder(go);
    const size_t pooledBefore = PartsInPool();
    mob->Kill();
    EXPECT_EQ(stuck->activeWhenFreed, std::vector<bool>{true});
    // Unlike the kinds in the table, the slider returns its parts within Kill, before any frame
    // has run.
    EXPECT_EQ(PartsInPool(), pooledBefore + 1);
    Frames(33);
    EXPECT_EQ(destructed, 1);
    EXPECT_FALSE(mob->platformObject->activeSelf());
    // The object survives its death; what ends after deathTime is the platform and the mob
    // component, checked next to it.
    EXPECT_TRUE(go->activeSelf());
    EXPECT_FALSE(mob->enabled());
}

TEST_F(MobBodyTest, AnimationEventsRaiseWhatIsWiredToThem) {
    auto* go = engine::GameObject::Create("Model", level);
    auto* events = go->AddComponent<MobAnimationEvents>();
    std::string heard;
    events->OnHit.AddListener([&] { heard += "hit "; });
    events->OnReload.AddListener([&] { heard += "reload "; });
    events->OnShot.AddListener([&] { heard += "shot "; });
    // Clips call these by name, through reflection.
    SceneEvent clip;
    // The order differs from that of the listeners above, so the text heard shows that each name
    // reaches its own event. Renaming one of these methods would break the lookup.
    for (const char* method : {"ShotAnimationEvent", "HitAnimationEvent", "ReloadAnimationEvent"})
        clip.AddPersistentCall(events, method);
    clip.Invoke();
    EXPECT_EQ(heard, "shot hit reload ");
}

}  // namespace
