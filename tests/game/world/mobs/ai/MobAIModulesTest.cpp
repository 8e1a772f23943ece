// The behaviour-module framework and the movement modules: the knife chaser's two radii and
// its chase point, the path walker's back-and-forth and its guards, the one-shot move point and
// the damage distributor.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/Time.h"
#include "game/knife/Knife.h"
#include "game/knife/KnifeController.h"
#include "game/knife/KnifeDamager.h"
#include "game/world/damage/ObjectsDamager.h"
#include "game/world/geometry/WayPointPath.h"
#include "game/world/mobs/ai/AttackDataDistributor.h"
#include "game/world/mobs/ai/MobKnifeFollowerAIModule.h"
#include "game/world/mobs/ai/MobMovePoint.h"
#include "game/world/mobs/ai/MobPathMoverAIModule.h"
#include "game/world/mobs/body/StaticMob.h"
#include "game/world/mobs/ground/GroundMob.h"
#include "tests/game/knife/KnifeTestScene.h"
#include "tests/game/world/mobs/MobTestScene.h"

namespace mob_ai_test {

// Counts the frames it is given.
class ThinkingModule : public MobAIModuleBase {
public:
    // Keeps the body handed over, so a test can tell from a null pointer that Init was not
    // reached.
    void Init(BaseMob* mob) override { initialised = mob; }
    void UpdateAI() override { ++thoughts; }
    BaseMob* initialised = nullptr;
    int thoughts = 0;
    static void Reflect(engine::TypeBuilder<ThinkingModule>& t) { t.Base<MobAIModuleBase>(); }
};

}  // namespace mob_ai_test

namespace {

using engine::Vector3;
using mob_ai_test::ThinkingModule;

class MobAIModulesTest : public mob_test::MobScene {
protected:
    // A walker that stays where it is told unless it walks (speed 0 keeps it still).
    GroundMob* Walker(Vector3 position, float speed = 0.0f) {
        // MakeMob leaves the object inactive, so the caller can still add modules and set fields.
        // The creation step then runs with everything in place once the object is activated.
        auto* mob = MakeMob<GroundMob>("Mob", position);
        mob->SetRigidbody(mob->gameObject()->GetComponent<engine::RigidBody>());
        mob->speed = speed;
        return mob;
    }
};

TEST_F(MobAIModulesTest, AModuleThinksOnlyWhileItsBodyLives) {
    GroundMob* mob = Walker({});
    auto* module = mob->gameObject()->AddComponent<ThinkingModule>();
    mob->gameObject()->SetActive(true);
    EXPECT_EQ(module->initialised, mob);
    Frames(3);
    EXPECT_EQ(module->thoughts, 3);
    // Killing the mob must stop the thinking, so three more frames leave the count at 3.
    mob->Kill();
    Frames(3);
    EXPECT_EQ(module->thoughts, 3);
}

TEST_F(MobAIModulesTest, WithoutTheRightBodyAModuleSwitchesItselfOff) {
    // No body at all: silently.
    auto* lone = engine::GameObject::Create("Lone", level);
    // Inactive first, so the module's creation step runs at the activation below and not while it
    // is being added.
    lone->SetActive(false);
    auto* thinking = lone->AddComponent<ThinkingModule>();
    lone->SetActive(true);
    EXPECT_FALSE(thinking->enabled());
    EXPECT_EQ(thinking->initialised, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    // A body that does not move under a movement module: with the error.
    auto* still = MakeMob<StaticMob>("Still", {});
    // Having a body is not enough here: a movement module needs one that can move, and a StaticMob
    // is not accepted.
    auto* mover = still->gameObject()->AddComponent<MobPathMoverAIModule>();
    still->gameObject()->SetActive(true);
    EXPECT_FALSE(mover->enabled());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, MobMoveAIModuleBase::NO_MOVING_MOB_ERROR));
    Frames(2);  // and nothing thinks
}

class MobKnifeFollowerTest : public MobAIModulesTest {
protected:
    void SetUp() override {
        MobAIModulesTest::SetUp();
        knife_test::SetKnifeLayers();
        // The rig comes before the knife because its controller has to be there to receive it. The
        // follower tests reach their target through that controller.
        rig = std::make_unique<knife_test::InputRig>();
        wall = knife_test::MakeSurface("Wall", {0, 0, 2}, {60, 60, 1}, nullptr, false);
        knife = knife_test::MakeKnife();
        rig->controller->SetKnife(knife);
        // Its centre of mass on its origin, so distances to it come out exact.
        knife->rigidbody->SetCenterOfMass({0, 0, 0});
        // Parked at x = 100, beyond every radius used in these tests, so no follower notices the
        // knife before a test moves it.
        KnifeFlyingAt({100, 0, 0});
    }
    MobKnifeFollowerAIModule* Follower(float trigger, float lose, engine::Vector2 offset = {}) {
        // The mob stands at the origin, so a knife at (d, 0, 0) is exactly d away. Radii and
        // offset are set before activation, ready for the creation step.
        mob = Walker({0, 0, 0});
        auto* follower = mob->gameObject()->AddComponent<MobKnifeFollowerAIModule>();
        follower->triggerRadius = trigger;
        follower->loseRadius = lose;
        follower->followOffset = offset;
        mob->gameObject()->SetActive(true);
        return follower;
    }
    // The knife in flight with its centre of mass at `aim`.
    void KnifeFlyingAt(Vector3 aim) {
        // A stuck knife is freed first, so that it counts as flying again when it is moved.
        if (knife->IsStucked()) knife->Unstuck();
        engine::RigidBody* body = knife->rigidbody.get();
        // SetPosition places the body's origin, so the offset from there to the centre of mass is
        // taken off to bring that centre to the aim.
        body->SetPosition(aim - (body->worldCenterOfMass() - body->position()));
    }
    // The knife stuck in the wall near `point`; returns its centre of mass.
    Vector3 KnifeStuckAt(Vector3 point) {
        knife->PlaceTo(knife_test::PointOn(wall->transform(), point, Vector3::up()));
        // The measured centre is returned because sticking to the surface need not leave it
        // exactly at the requested point. Tests compare with this value.
        return knife->rigidbody->worldCenterOfMass();
    }

    std::unique_ptr<knife_test::InputRig> rig;
    engine::GameObject* wall = nullptr;
    Knife* knife = nullptr;
    GroundMob* mob = nullptr;
};

TEST_F(MobKnifeFollowerTest, ALoseRadiusBelowTheTriggerRadiusActsAsTheTriggerRadius) {
    // The lose radius of 3 is raised to 5. Without that, the knife at 4, 3.5 and 4.5 would be lost
    // right after it was noticed.
    MobKnifeFollowerAIModule* follower = Follower(5, 3);
    int saw = 0, lost = 0;
    follower->TargetSaw.Subscribe([&] { ++saw; });
    follower->TargetLose.Subscribe([&] { ++lost; });
    struct Step {
        float distance;
        bool following;
    };
    // Exactly at the trigger radius it is noticed; exactly at the (raised) lose radius it is
    // still chased; beyond it, lost.
    const Step steps[] = {{5.01f, false}, {5.0f, true}, {4.0f, true}, {3.5f, true},
                          {4.5f, true},   {5.0f, true}, {5.01f, false}, {4.0f, true}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.distance);
        KnifeFlyingAt({s.distance, 0, 0});
        Frame();
        EXPECT_EQ(follower->IsFollowing(), s.following);
    }
    // The knife is noticed at 5.0 and again at the last 4.0, and lost once between them at the
    // second 5.01.
    EXPECT_EQ(saw, 2);
    EXPECT_EQ(lost, 1);
    // The last step only noticed the knife again, so the body still has the order to go home. The
    // next frame sends it to the knife.
    EXPECT_EQ(mob->MovePosition(), follower->InitialPos());  // sent home when lost
    Frame();
    EXPECT_EQ(mob->MovePosition(), Vector3(4, 0, 0));
}

TEST_F(MobKnifeFollowerTest, TheFrameThatNoticesTheKnifeSendsNothingTheNextSendsTheBody) {
    MobKnifeFollowerAIModule* follower = Follower(5, 8, {1, 2});
    EXPECT_EQ(mob->MovePosition(), Vector3(0, 0, 0));  // home, sent at creation
    EXPECT_TRUE(mob->IsMoving());
    KnifeFlyingAt({3, 1, 0});
    Frame();
    EXPECT_TRUE(follower->IsFollowing());
    EXPECT_EQ(mob->MovePosition(), Vector3(0, 0, 0));
    // The second frame sends the body to the knife plus the offset: (3, 1) + (1, 2) = (4, 3).
    Frame();
    EXPECT_TRUE((mob->MovePosition() - Vector3(4, 3, 0)).sqrMagnitude() < 1e-6f);
}

TEST_F(MobKnifeFollowerTest, AFlyingKnifeKeepsTheChasePointAStuckOneMovesIt) {
    MobKnifeFollowerAIModule* follower = Follower(6, 10);
    KnifeFlyingAt({2, 0, 0});
    // Two frames are needed: one to notice the knife and one to send the body.
    Frames(2);
    const Vector3 firstSeen = follower->FollowPos();
    // The new place is about 3.6 from the mob, well inside the lose radius of 10. The chase goes
    // on, but a flying knife must not drag the chase point along.
    KnifeFlyingAt({-3, 2, 0});
    Frames(2);
    EXPECT_EQ(follower->FollowPos(), firstSeen);
    EXPECT_EQ(mob->MovePosition(), firstSeen);
    const Vector3 stuck = KnifeStuckAt({-2, 3, 0});
    ASSERT_TRUE(knife->IsStucked());
    // One frame is enough now, as the follower is already chasing and takes the stuck knife's
    // place at once.
    Frame();
    EXPECT_EQ(follower->FollowPos(), stuck);
    EXPECT_EQ(mob->MovePosition(), stuck);
}

TEST_F(MobKnifeFollowerTest, LosingTheKnifeSendsTheBodyHomeOnce) {
    MobKnifeFollowerAIModule* follower = Follower(5, 5);
    int lost = 0;
    follower->TargetLose.Subscribe([&] { ++lost; });
    KnifeFlyingAt({2, 2, 0});
    Frames(3);
    ASSERT_TRUE(follower->IsFollowing());
    // A controller without a knife counts as losing the target. Running three frames shows that
    // the event is raised once and not again on each frame without a knife.
    rig->controller->SetKnife(nullptr);
    Frames(3);
    EXPECT_FALSE(follower->IsFollowing());
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(mob->MovePosition(), follower->InitialPos());
}

class MobPathMoverTest : public MobAIModulesTest {
protected:
    MobPathMoverAIModule* Mover(std::vector<Vector3> points, bool withPath = true) {
        mob = Walker({0, 0, 0}, 50.0f);
        mob->SetMovingDistanceThresh(0.2f);
        auto* mover = mob->gameObject()->AddComponent<MobPathMoverAIModule>();
        // Without a path the mover's field is left unset, which is a different case from a path
        // that has no points and gives a different warning.
        if (withPath) {
            auto* holder = engine::GameObject::Create("Path", level);
            holder->transform()->SetPosition({0, 0, 0});
            auto* path = holder->AddComponent<WayPointPath>();
            path->points = std::move(points);
            mover->path = path;
        }
        mob->gameObject()->SetActive(true);
        return mover;
    }
    // The point indices walked to, in order, over at most `frames` physics-step frames and
    // until `count` are seen.
    std::vector<int> Walk(MobPathMoverAIModule* mover, int frames, size_t count = 100) {
        // The list starts with the index held before the first frame and grows only when the index
        // changes, so waiting at or walking to one point adds nothing. The count ends the walk
        // early once enough points are seen.
        std::vector<int> seen{mover->CurrentPointIndex()};
        for (int i = 0; i < frames && seen.size() < count; ++i) {
            Frame(engine::Time::fixedDeltaTime);
            if (seen.back() != mover->CurrentPointIndex()) seen.push_back(mover->CurrentPointIndex());
        }
        return seen;
    }
    GroundMob* mob = nullptr;
};

TEST_F(MobPathMoverTest, WalksThePathBackAndForthVisitingTheEndsOncePerPass) {
    MobPathMoverAIModule* mover = Mover({{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {6, 0, 0}});
    // Ten entries cover a pass out, a pass back and another out. The ends 3 and 0 appear once at
    // each turn, so a walker that aimed twice at an end would not match.
    EXPECT_EQ(Walk(mover, 3000, 10), (std::vector<int>{0, 1, 2, 3, 2, 1, 0, 1, 2, 3}));
}

TEST_F(MobPathMoverTest, ChangingDirectionMidPathTurnsBackToThePointItCameFrom) {
    MobPathMoverAIModule* mover = Mover({{0, 0, 0}, {3, 0, 0}, {6, 0, 0}, {9, 0, 0}});
    // The walk runs for up to 200 frames, and the check below makes sure that the walker is
    // heading for point 2 or later, so there is an earlier point to turn back to.
    std::vector<int> seen = Walk(mover, 200);
    ASSERT_GE(seen.back(), 2);
    const int heading = mover->CurrentPointIndex();
    mover->ChangeDirection();
    EXPECT_EQ(mover->CurrentPointIndex(), heading - 1);
    // Points are 3 apart, so point i is at x = 3i: turning while heading for point 2 sends the
    // body to x = 3. The new order is given at once, without waiting for a frame.
    EXPECT_EQ(mob->MovePosition(), Vector3(3.0f * (heading - 1), 0, 0));
}

TEST_F(MobPathMoverTest, APathTooShortOrMissingSwitchesTheWalkerOff) {
    struct Case {
        const char* name;
        std::vector<Vector3> points;
        bool withPath;
        const char* warning;
    };
    const Case cases[] = {
        {"no path", {}, false, MobPathMoverAIModule::NO_PATH_WARNING},
        {"no points", {}, true, MobPathMoverAIModule::SHORT_PATH_WARNING},
        {"one point", {{3, 0, 0}}, true, MobPathMoverAIModule::SHORT_PATH_WARNING},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two cases expect the same warning, so the log is emptied to keep an earlier case from
        // satisfying a later one.
        log.Clear();
        MobPathMoverAIModule* mover = Mover(c.points, c.withPath);
        EXPECT_FALSE(mover->enabled());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning));
        Frames(30, engine::Time::fixedDeltaTime);
        EXPECT_EQ(mover->CurrentPointIndex(), 0);
        // Being switched off stops the frame updates but not direct calls. These must leave the
        // index alone too, since there is no second point to go to.
        mover->MoveToNextPoint();
        mover->ChangeDirection();
        EXPECT_EQ(mover->CurrentPointIndex(), 0);
        engine::DestroyImmediate(mob->gameObject());
    }
}

TEST_F(MobAIModulesTest, AMovePointSendsItsBodyOnceWhenCreated) {
    GroundMob* mob = Walker({0, 0, 0});
    mob->gameObject()->SetActive(true);
    auto* point = engine::GameObject::Create("Point", level);
    // Kept inactive until its position and mob are set, because the order is sent in the creation
    // step. The mob is activated earlier, so it is ready to receive it.
    point->SetActive(false);
    point->transform()->SetPosition({4, 1, 0});
    point->AddComponent<MobMovePoint>()->mob = mob;
    point->SetActive(true);
    EXPECT_EQ(mob->MovePosition(), Vector3(4, 1, 0));
    EXPECT_TRUE(mob->IsMoving());
}

TEST_F(MobAIModulesTest, TheDistributorSetsTheDamageOfTheDamagersSwitchedOnAtCreation) {
    auto* root = engine::GameObject::Create("Mob", level);
    root->SetActive(false);
    // Adds a part with its own active switch below the inactive root. A part switched off here
    // stays inactive even after the root is activated.
    auto child = [&](bool active) {
        auto* go = engine::GameObject::Create("Part", level);
        go->transform()->SetParent(root->transform(), false);
        go->SetActive(active);
        return go;
    };
    auto* objects = child(true)->AddComponent<ObjectsDamager>();
    auto* knives = child(true)->AddComponent<KnifeDamager>();
    auto* hiddenObjects = child(false)->AddComponent<ObjectsDamager>();
    auto* hiddenKnives = child(false)->AddComponent<KnifeDamager>();
    auto* distributor = root->AddComponent<AttackDataDistributor>();
    distributor->knifeDamage = 4;
    distributor->objectsDamage = 7;
    // Activating the root runs the distributor's creation step, which gives the objects damager 7
    // and the knife damager 4. The two parts that are switched off are passed over and keep their
    // damage of 1.
    root->SetActive(true);
    EXPECT_EQ(objects->damage, 7);
    EXPECT_EQ(knives->damage, 4);
    EXPECT_EQ(hiddenObjects->damage, 1);
    EXPECT_EQ(hiddenKnives->damage, 1);
}

}  // namespace
