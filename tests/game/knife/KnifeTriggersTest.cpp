// Knife triggers: one-shot action volumes, box alignment, the damage trigger's timing and its
// hold on the level's fail respawn, the throw-affecting box and the place event rectangle.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/knife/ActionKnifeTrigger.h"
#include "game/knife/IKnifeRespawnLevel.h"
#include "game/knife/Knife.h"
#include "game/knife/KnifeController.h"
#include "game/knife/KnifeDamageTrigger.h"
#include "game/knife/KnifePlaceEventTrigger.h"
#include "game/knife/KnifeThrowAffectTrigger.h"
#include "tests/game/core/DIContainerTestAccess.h"
#include "tests/game/knife/KnifeTestScene.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vector3;
using namespace knife_test;

// The level as the triggers see it: records what they ask; a delayed respawn may be pending.
class FakeLevel : public engine::Object, public IKnifeRespawnLevel {
public:
    void Respawn() override { calls.push_back("Respawn"); }
    void RespawnDelayed() override { calls.push_back("RespawnDelayed"); }
    // Answers whether a respawn was pending and clears it, so a second call returns false. The
    // trigger's choice on leaving depends on this answer.
    bool StopFailRoutine() override {
        calls.push_back("StopFailRoutine");
        const bool was = pending;
        pending = false;
        return was;
    }
    std::vector<std::string> calls;
    bool pending = false;
};

// Gives each test a knife with 4 health and a wall to stick it to. The wall has no contact
// receiver and starts at z = 0.5, behind the knives in the z = 0 plane, so it serves as a place to
// stick and not as an obstacle.
class KnifeTriggersTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        data = std::make_unique<KnifeData>();
        KnifeLevelData level;
        level.hp = 4;
        data->levelData.push_back(level);
        wall = MakeSurface("Wall", {0, 0, 1}, {40, 40, 1}, nullptr, false);
    }
    Knife* NewKnife() {
        Knife* knife = MakeKnife({.minForce = 0.5f});
        knife->Init(data.get());
        // Subscribed after Init, and every knife of a test writes to the same list.
        knife->Damaged.Subscribe([this](int amount, bool dodgable) { hits.push_back({amount, dodgable}); });
        return knife;
    }
    template <class T>
    T* Trigger(Vector3 center, Vector3 size) {
        auto* go = engine::GameObject::Create("Trigger");
        // Inactive while the box is sized and made a trigger, so the component starts with its
        // volume complete. Fields particular to T are set by the tests afterwards, when the object
        // is already active.
        go->SetActive(false);
        go->transform()->SetPosition(center);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(true);
        T* t = go->AddComponent<T>();
        go->SetActive(true);
        return t;
    }
    // Places the knife directly, without a flight, so a test can stick it at any point and as
    // often as it likes.
    void StickAt(Knife* knife, Vector3 p) { knife->PlaceTo(PointOn(wall->transform(), p, Vector3::up())); }

    std::unique_ptr<KnifeData> data;
    engine::GameObject* wall = nullptr;
    struct Hit {
        int amount;
        bool dodgable;
        bool operator==(const Hit&) const = default;
    };
    std::vector<Hit> hits;
};

TEST_F(KnifeTriggersTest, AnActionTriggerRunsOnceUnlessToldOtherwise) {
    for (bool once : {true, false}) {
        auto* t = Trigger<ActionKnifeTrigger>({}, {1, 1, 1});
        t->once = once;
        int raised = 0;
        t->OnTriggerEnter.AddListener([&] { ++raised; });
        Knife* knife = NewKnife();
        // Called directly, without physics, so the count depends on the once flag alone.
        // Activated() is true in both cases: it tells that the trigger ran, not that it is used
        // up.
        for (int i = 0; i < 3; ++i) t->Activate(knife);
        EXPECT_EQ(raised, once ? 1 : 3) << once;
        EXPECT_TRUE(t->Activated());
    }
}

TEST_F(KnifeTriggersTest, AKnifeFlyingThroughAnActionTriggerRunsItOnce) {
    Knife* knife = NewKnife();
    StickAt(knife, {0, 0, 0});
    // The volume spans x = 3.5 to 4.5. Handle and blade are separate colliders and both pass
    // through it, yet the event must come once.
    auto* t = Trigger<ActionKnifeTrigger>({4, 0, 0}, {1, 3, 1});
    int raised = 0;
    t->OnTriggerEnter.AddListener([&] { ++raised; });
    knife->transform()->SetRotation(engine::Quaternion::Euler(0, 0, 90.0f));
    knife->Throw({10, 0, 0}, Vector3::forward());
    Frames(60);
    // The handle trails the root by up to 0.5, so beyond x = 6 the whole knife has left the
    // volume.
    EXPECT_GT(knife->transform()->position().x, 6.0f) << "it flew through";
    EXPECT_EQ(raised, 1);
}

TEST_F(KnifeTriggersTest, ABoxTriggerAlignsWithItsParentsBoxOnly) {
    auto* parent = engine::GameObject::Create("Saw");
    auto* parentBox = parent->AddComponent<engine::BoxCollider>();
    parentBox->SetCenter({1, 2, 0});
    parentBox->SetSize({3, 4, 1});
    auto* t = Trigger<KnifeDamageTrigger>({5, 5, 0}, {1, 1, 1});
    // Keeping the world position leaves a local offset of {5, 5, 0}, so the zero checked below has
    // to come from the alignment.
    t->transform()->SetParent(parent->transform(), true);
    t->AlignTriggerWithParent();
    auto* box = t->gameObject()->GetComponent<engine::BoxCollider>();
    EXPECT_EQ(t->transform()->localPosition(), Vector3::zero());
    EXPECT_EQ(box->center(), Vector3(1, 2, 0));
    EXPECT_EQ(box->size(), Vector3(3, 4, 1));

    auto* lone = Trigger<KnifeDamageTrigger>({5, 5, 0}, {1, 1, 1});
    lone->AlignTriggerWithParent();  // no parent: nothing moves
    EXPECT_EQ(lone->transform()->position(), Vector3(5, 5, 0));
}

// Tests the damage timing with stays reported by hand in steps of 0.02 s. A test calls Activate to
// put the knife inside, Step to let time pass and Deactivate to take it out.
class KnifeDamageTriggerTest : public KnifeTriggersTest {
protected:
    void SetUp() override {
        KnifeTriggersTest::SetUp();
        level = std::make_unique<FakeLevel>();
        // Registered before the trigger is created, so the level is already in the container when
        // the trigger looks for it.
        DIContainerTestAccess::RegisterAs<IKnifeRespawnLevel>(level.get());
        // Away from the knife: the tests report its stays themselves.
        trigger = Trigger<KnifeDamageTrigger>({20, 20, 0}, {2, 2, 1});
        knife = NewKnife();
        engine::Time::fixedDeltaTime = 0.02f;
    }
    // One physics step with the knife reported inside.
    void Step() {
        Frame(0.02f);
        // The collider passed is null, so the trigger has to work with the knife it was given by
        // Activate.
        trigger->OnTriggerStay(nullptr);
    }
    // Steps until the knife is hurt; the game time of the hit, or -1.
    double RunUntilHit(int maxSteps) {
        // Expects an empty hit list at the start, since an earlier hit would end the loop after
        // one step. 100 steps are 2 s; the -1 for no hit fails the callers' time checks.
        for (int i = 0; i < maxSteps; ++i) {
            Step();
            if (!hits.empty()) return engine::Time::time;
        }
        return -1.0;
    }

    std::unique_ptr<FakeLevel> level;
    KnifeDamageTrigger* trigger = nullptr;
    Knife* knife = nullptr;
};

TEST_F(KnifeDamageTriggerTest, DamagesAfterTheStayThenRespawnsAndLetsGo) {
    trigger->damage = 2;
    trigger->dodgable = true;
    Frame(0.02f);
    const double entered = engine::Time::time;
    trigger->Activate(knife);
    const double hitAt = RunUntilHit(100);
    // The stay lasts one second. The tolerance is one step of 0.02 s and a little slack, because a
    // hit can fall only on a step.
    EXPECT_NEAR(hitAt - entered, 1.0, 0.021);
    EXPECT_EQ(hits, (std::vector<Hit>{{2, true}}));
    EXPECT_EQ(level->calls, std::vector<std::string>{"Respawn"});
    // Further stays without a new Activate must not hurt again.
    Step();
    Step();
    EXPECT_EQ(hits.size(), 1u) << "the knife was let go";
}

TEST_F(KnifeDamageTriggerTest, AFatalTriggerDealsTheWholeHealthWithoutADodge) {
    trigger->fatal = true;
    trigger->damage = 1;
    trigger->dodgable = true;
    trigger->Activate(knife);
    RunUntilHit(100);
    // The 4 is the hp from SetUp. It replaces the damage of 1, and the dodgable flag set above is
    // overruled.
    EXPECT_EQ(hits, (std::vector<Hit>{{4, false}}));
}

TEST_F(KnifeDamageTriggerTest, OnlyForAStuckKnifeTheTimeCountsFromTheStick) {
    trigger->damageOnlyKinematicKnife = true;
    trigger->Activate(knife);
    // Were the time counted from Activate, these 0.4 s would bring the hit 0.6 s after the stick.
    // The check allows one second give or take two steps.
    for (int i = 0; i < 20; ++i) Step();  // 0.4 s in flight inside
    ASSERT_TRUE(hits.empty());
    StickAt(knife, {0, 0, 0});
    const double stuck = engine::Time::time;
    const double hitAt = RunUntilHit(100);
    EXPECT_NEAR(hitAt - stuck, 1.0, 0.041) << "not 0.6 s after the stick";
}

TEST_F(KnifeDamageTriggerTest, WithoutAKnifeStaysAreIgnored) {
    // 2 s of stays, twice the time that hurts a knife inside.
    for (int i = 0; i < 100; ++i) Step();
    EXPECT_TRUE(hits.empty());
    EXPECT_TRUE(level->calls.empty());
}

TEST_F(KnifeDamageTriggerTest, ABouncedKnifeIsHeldFromTheFailRespawnUntilItLeaves) {
    trigger->preventFailRespawn = true;
    // Ten steps last 0.2 s, far short of 5 s, so no damage or respawn from it mixes into the
    // calls.
    trigger->damageTime = 5.0f;
    knife->Fail();
    level->pending = true;
    trigger->Activate(knife);
    for (int i = 0; i < 10; ++i) Step();
    EXPECT_EQ(level->calls, std::vector<std::string>{"StopFailRoutine"}) << "asked once per stay";
    // StopFailRoutine answered true, so the trigger owes the level a respawn and asks for it when
    // the knife leaves.
    trigger->Deactivate(knife);
    EXPECT_EQ(level->calls, (std::vector<std::string>{"StopFailRoutine", "RespawnDelayed"}));

    // Nothing was pending: leaving starts nothing.
    level->calls.clear();
    // The first stay cleared pending, so this time the answer is false. Being asked again also
    // shows that leaving resets the once-per-stay rule.
    trigger->Activate(knife);
    Step();
    trigger->Deactivate(knife);
    EXPECT_EQ(level->calls, std::vector<std::string>{"StopFailRoutine"});
}

TEST_F(KnifeTriggersTest, AThrowAffectBoxScalesOnlyTheNextThrowOfAKnifeStuckInside) {
    // Made before the box, which takes its knifeController from the container.
    InputRig rig;
    auto* box = Trigger<KnifeThrowAffectTrigger>({10, 0, 0}, {2, 2, 2});
    ASSERT_EQ(box->knifeController.get(), rig.controller);
    Knife* knife = NewKnife();
    rig.controller->SetKnife(knife);
    // Sticks, throws with the same force each time and reads the speed after ten frames. Without
    // gravity the speeds can be compared as ratios.
    auto throwSpeed = [&](Vector3 at) {
        StickAt(knife, at);
        knife->Throw({0, 10, 0}, Vector3::forward());
        Frames(10);
        return knife->rigidbody->velocity().magnitude();
    };
    const float full = throwSpeed({-10, 0, 0});
    EXPECT_FLOAT_EQ(knife->ThrowForceBuff(), 1.0f);
    // The box covers x = 9 to 11, so this stick halves the next throw; the stick at -10 after it
    // must be back at full force.
    const float inside = throwSpeed({10, 0, 0});
    const float after = throwSpeed({-10, 0, 0});
    EXPECT_GT(full, 1.0f);
    EXPECT_NEAR(inside / full, 0.5f, 0.02f);
    EXPECT_NEAR(after / full, 1.0f, 0.02f);
    StickAt(knife, {10, 0, 0});
    EXPECT_FLOAT_EQ(knife->ThrowForceBuff(), 0.5f);
    box->SetEnabled(false);
    // The stick above left the factor at 0.5. It is reset by hand, so that a 0.5 below could only
    // come from the disabled box.
    knife->ResetThrowBuff();
    StickAt(knife, {10, 0, 0});
    EXPECT_FLOAT_EQ(knife->ThrowForceBuff(), 1.0f) << "a disabled box does not listen";
}

TEST_F(KnifeTriggersTest, APlaceEventTriggerReportsStuckAndExitByItsRectangle) {
    struct Case {
        bool checkOnce;
        const char* sticks;  // 'i' inside, 'o' outside
        const char* events;  // 'S' OnStuck, 'E' OnExit
    };
    // With checkOnce, OnStuck comes once per visit and an exit arms it again, so "iiioi" gives S,
    // E, S. Without it every stick inside counts. OnExit needs a stick inside before it, so "ooo"
    // gives nothing and the second 'o' of "ioo" adds nothing.
    const Case cases[] = {
        {true, "iii", "S"},     {true, "iiio", "SE"},   {true, "iiioi", "SES"},
        {true, "ooo", ""},      {false, "iii", "SSS"},  {false, "ioo", "SE"},
    };
    InputRig rig;
    Knife* knife = NewKnife();
    rig.controller->SetKnife(knife);
    for (const Case& c : cases) {
        auto* go = engine::GameObject::Create("Place");
        go->SetActive(false);
        go->transform()->SetPosition({5, 5, 0});
        auto* t = go->AddComponent<KnifePlaceEventTrigger>();
        // Centred on {5, 5}, the rectangle covers 4 to 6 on both axes. There is no collider: the
        // place of the stick decides.
        t->size = {2, 2};
        t->checkOnce = c.checkOnce;
        std::string events;
        t->OnStuck.AddListener([&] { events += 'S'; });
        t->OnExit.AddListener([&] { events += 'E'; });
        go->SetActive(true);
        for (const char* s = c.sticks; *s; ++s) StickAt(knife, *s == 'i' ? Vector3(5, 5, 0) : Vector3(0, 0, 0));
        EXPECT_EQ(events, c.events) << c.checkOnce << " " << c.sticks;
        // The knife is shared by all cases, so the old trigger must be gone before the next one
        // sticks it. Its listeners also write to a string that ends with this pass.
        engine::Destroy(go);
        Frame();
    }
}

}  // namespace
