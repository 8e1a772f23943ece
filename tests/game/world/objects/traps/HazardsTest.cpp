// Jaw trap, barrel, chain saw, suspended saw and rotating damager, and a real knife hurt by a
// saw's attack through a knife damager.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/core/SubscriptionList.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "engine/runtime/Time.h"
#include "game/audio/SoundIds.h"
#include "game/core/PoolManager.h"
#include "game/core/PoolableParticles.h"
#include "game/knife/Knife.h"
#include "game/knife/KnifeDamager.h"
#include "game/progression/data/KnifeData.h"
#include "game/ui/effects/TransformLerper.h"
#include "game/world/objects/ropes/DynamicRope.h"
#include "game/world/objects/traps/Barrel.h"
#include "game/world/objects/traps/ChainSaw.h"
#include "game/world/objects/traps/JawTrap.h"
#include "game/world/objects/traps/RotatingDamager.h"
#include "game/world/objects/traps/SuspendedSaw.h"
#include "tests/game/knife/KnifeTestScene.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Vector3;
// Runs hazards through their timed cycles and checks their state, sounds and damage at chosen
// moments. The base fixture clears the sound record, counts posted sounds and builds contacts by
// hand, which tests pass straight to OnCollisionEnter instead of staging a collision. Derived
// fixtures wire up a barrel, a chain saw, or a saw on a rope, each configured while inactive and
// then enabled. Most waits are frames of this length, so 60 frames make one second, and frame
// counts are chosen to fall a little before or after each change.
constexpr float kDt = 1.0f / 60.0f;

class HazardsTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        knife_test::SetKnifeLayers();
        engine::AudioEngine::ClearRecord();
    }
    // The count covers all calls since the record was last cleared, so a test that repeats a
    // scenario has to clear it in between.
    static int Posted(uint32_t id) {
        int n = 0;
        for (const auto& call : engine::AudioEngine::Record()) n += call.id == id;
        return n;
    }
    // Just the other object, its transform and the relative velocity are filled in, and the rest
    // of the collision keeps its defaults. A handler that reads contact points needs more than
    // this.
    static engine::Collision Contact(GameObject* other, Vector3 relativeVelocity) {
        engine::Collision c;
        c.gameObject = other;
        c.transform = other->transform();
        c.relativeVelocity = relativeVelocity;
        return c;
    }
};

// The reaction delay of 0.25 s is 15 frames. The first touch is followed by 5 + 12 = 17 frames, so
// the jump has come, whereas a second touch that restarted the wait would have left it 3 frames
// short.
TEST_F(HazardsTest, JawTrapReactsOnceJumpsClosesArmsAndBreaks) {
    GameObject* go = GameObject::Create("Jaws");
    go->SetActive(false);
    auto* body = go->AddComponent<engine::RigidBody>();
    // The body starts kinematic, so the later check that it no longer is shows that the jump
    // released it. With gravity off, the upward speed is not eaten away before it is read.
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    go->AddComponent<engine::BoxCollider>();
    GameObject* trigger = GameObject::Create("Bite");
    trigger->transform()->SetParent(go->transform(), false);
    auto* trap = go->AddComponent<JawTrap>();
    trap->rigidbody = body;
    trap->damageTrigger = trigger;
    trap->jumpForce = 4.0f;
    trap->reactionDelay = 0.25f;
    trap->destructionDelay = 0.2f;
    go->SetActive(true);
    // The trigger was created active, so finding it off means the trap disarmed it when enabled.
    EXPECT_FALSE(trigger->activeSelf());
    GameObject* other = GameObject::Create("Stone");
    trap->OnCollisionEnter(Contact(other, {0, -1, 0}));
    Frames(5, kDt);
    trap->OnCollisionEnter(Contact(other, {0, -1, 0}));
    Frames(12, kDt);
    EXPECT_EQ(Posted(SoundIds::EVENTS::JAWTRAP_JUMP), 1) << "touched twice, reacts once";
    EXPECT_FALSE(body->isKinematic());
    EXPECT_GT(body->velocity().y, 3.0f);
    EXPECT_TRUE(trap->IsCharged()) << "until the jaws meet";
    // The test calls the animation's event itself to mark the moment the jaws meet. That moment
    // ends the charged state and switches the damage trigger on.
    trap->CloseAnimationEvent();
    EXPECT_FALSE(trap->IsCharged());
    EXPECT_TRUE(trigger->activeSelf());
    // The destruction delay of 0.2 s is 12 frames, and the trap is still there after them. It must
    // be gone after 22.
    Frames(12, kDt);
    EXPECT_TRUE(go->activeSelf()) << "destruction waits its delay plus the close";
    Frames(10, kDt);
    EXPECT_FALSE(go->activeSelf());
    // The jump count is read again at the end, long after the second touch's own delay would have
    // run out, so a late second reaction would show here too.
    trap->Close();
    EXPECT_EQ(Posted(SoundIds::EVENTS::JAWTRAP_JUMP), 1) << "never re-arms";
}

class BarrelTest : public HazardsTest {
protected:
    // With 3 health and a burning threshold of 1, a hit of 2 leaves the barrel alive but burning
    // for one second. All barrels made by a test raise the same explosions counter, so it must be
    // reset between cases.
    Barrel* MakeBarrel() {
        GameObject* go = GameObject::Create("Barrel");
        go->SetActive(false);
        auto* b = go->AddComponent<Barrel>();
        b->SetMaxHealth(3);
        b->selfDestructAfterHp = 1;
        b->selfDestructionTime = 1.0f;
        b->collisionSpeedThresh = 5.0f;
        b->collisionDamage = 1;
        b->OnExplode.AddListener([this] { ++explosions; });
        go->SetActive(true);
        return b;
    }
    int explosions = 0;
};

// Left alone, the barrel burns for 1.0 s, about 60 frames, give or take 2. Hit again for 1, it
// drops from 1 to 0 and explodes inside ApplyDamage, before a frame has run.
TEST_F(BarrelTest, BurnsAfterALowHitThenBlowsUpOrAtOnceWhenHitAgain) {
    const struct {
        const char* name;
        bool secondHit;
        int framesToExplosion;
    } cases[] = {{"left to burn", false, 60}, {"hit again", true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        explosions = 0;
        Barrel* barrel = MakeBarrel();
        barrel->ApplyDamage(DamageData(2, DamagePowerType::Normal, true));
        EXPECT_TRUE(barrel->IsAlive());
        if (c.secondHit) barrel->ApplyDamage(DamageData(1, DamagePowerType::Normal, true));
        int frames = 0;
        // The limit of 120 frames, twice the burning time, makes a barrel that does not explode
        // fail the test instead of looping forever.
        while (explosions == 0 && frames < 120) {
            // A second hit must already have exploded the barrel, so no frame is run to wait for
            // it, and the count stays 0.
            if (c.secondHit && frames == 0) break;
            Frame(kDt);
            ++frames;
        }
        EXPECT_EQ(explosions, 1);
        EXPECT_NEAR(frames, c.secondHit ? 0 : c.framesToExplosion, 2);
        EXPECT_FALSE(barrel->gameObject()->activeSelf());
        // These 90 frames are longer than the whole burning time, so a routine that outlived the
        // explosion would have fired again.
        Frames(90, kDt);
        EXPECT_EQ(explosions, 1) << "the burning routine ended with it";
    }
}

TEST_F(BarrelTest, KnocksHurtAtMostOnceInAFifthOfASecond) {
    Barrel* barrel = MakeBarrel();
    GameObject* rock = GameObject::Create("Rock");
    // The clock is set by hand and no frame runs, so the gaps between knocks are exact and a
    // burning countdown cannot advance.
    engine::Time::time = 1.0;
    barrel->OnCollisionEnter(Contact(rock, {8, 0, 0}));
    engine::Time::time = 1.1;
    barrel->OnCollisionEnter(Contact(rock, {8, 0, 0}));
    EXPECT_EQ(barrel->Health(), 2) << "0.1 s apart: once";
    // The slow knock, 2 against a threshold of 5, comes well after the last hit, so speed alone
    // spares the barrel. The fast one follows at the same instant and still hurts, so a slow knock
    // does not use up the interval.
    engine::Time::time = 1.35;
    barrel->OnCollisionEnter(Contact(rock, {2, 0, 0}));
    EXPECT_EQ(barrel->Health(), 2) << "too slow";
    // The speed of 6 points downwards along y, where the earlier knocks came along x: direction
    // and sign do not matter, just the magnitude.
    barrel->OnCollisionEnter(Contact(rock, {0, -6, 0}));
    EXPECT_EQ(barrel->Health(), 1);
}

class ChainSawTest : public HazardsTest {
protected:
    // A position of 0 is hidden and 1 is fully out. A whole cycle takes 1 s hidden, 0.5 s rising,
    // 1 s shown and 0.5 s sinking, 3 s or 180 frames in all. The lerper is kept in the fixture and
    // wired in before the saw is enabled.
    ChainSaw* MakeSaw(bool moving, bool hideOnStart) {
        GameObject* go = GameObject::Create("Saw");
        go->SetActive(false);
        GameObject* blade = GameObject::Create("Blade");
        blade->transform()->SetParent(go->transform(), false);
        lerper = blade->AddComponent<TransformLerper>();
        lerper->posOne = {0, -1, 0};
        lerper->posTwo = {0, 1, 0};
        auto* saw = go->AddComponent<ChainSaw>();
        saw->moveRoot = lerper;
        saw->isMoving = moving;
        saw->hideOnStart = hideOnStart;
        saw->rootPosition = 1.0f;
        saw->speed = 2.0f;  // half a second per rise or sink
        saw->showTimer = 1.0f;
        saw->hideTimer = 1.0f;
        saw->attackPower = 3;
        go->SetActive(true);
        return saw;
    }
    TransformLerper* lerper = nullptr;
};

TEST_F(ChainSawTest, StandsStillWhenNotMoving) {
    ChainSaw* saw = MakeSaw(false, false);
    // Five seconds is longer than a whole 3 s cycle, so a saw that moved at all would have been
    // caught out of place or hidden along the way.
    Frames(300, kDt);
    EXPECT_FLOAT_EQ(saw->CurrentPos(), 1.0f);
    EXPECT_FALSE(saw->IsHided());
}

// Rising starts at 1.0 s, ends at 1.5, sinking starts at 2.5 and ends at 3.0. The checks fall at
// 55, 75, 95, 145 and 185 frames, about 0.92, 1.25, 1.58, 2.42 and 3.08 s, one inside each phase.
TEST_F(ChainSawTest, HiddenRisingShownSinkingHidden) {
    ChainSaw* saw = MakeSaw(true, true);
    // The saw was given a rootPosition of 1, so being hidden here shows that hideOnStart takes
    // precedence.
    EXPECT_TRUE(saw->IsHided());
    EXPECT_EQ(Posted(SoundIds::EVENTS::CHAINSAW_ONHIDE), 0) << "no sounds object wired";
    Frames(55, kDt);
    EXPECT_FLOAT_EQ(saw->CurrentPos(), 0.0f) << "hidden for hideTimer";
    Frames(20, kDt);
    EXPECT_GT(saw->CurrentPos(), 0.2f);
    EXPECT_LT(saw->CurrentPos(), 1.0f);
    Frames(20, kDt);
    EXPECT_FLOAT_EQ(saw->CurrentPos(), 1.0f);
    EXPECT_FALSE(saw->IsHided());
    Frames(50, kDt);
    EXPECT_FLOAT_EQ(saw->CurrentPos(), 1.0f) << "shown for showTimer";
    Frames(40, kDt);
    EXPECT_FLOAT_EQ(saw->CurrentPos(), 0.0f);
    EXPECT_TRUE(saw->IsHided());
    // Attack still gives the full attackPower while the saw is hidden, so it does not depend on
    // the position.
    EXPECT_EQ(saw->Attack(), 3);
}

class SuspendedSawTest : public HazardsTest {
protected:
    // The spark template lives in the dormant scene and is remembered in effect, so that TearPoint
    // can tell it from a spark made by a tear. The rope is generated at length 2 before the saw is
    // enabled, because the saw picks its first leg from the rope's length.
    void SetUp() override {
        HazardsTest::SetUp();
        GameObject* effectObject = GameObject::Create("Spark", engine::World::Get().dormantScene());
        effect = effectObject->AddComponent<PoolableParticles>();
        GameObject* ropeObject = GameObject::Create("Rope");
        ropeObject->transform()->SetPosition({0, 5, 0});
        rope = ropeObject->AddComponent<DynamicRope>();
        rope->chainsCount = 4;
        rope->SetLength(2.0f);
        rope->Generate();
        rope->tearEffect = effect;
        GameObject* go = GameObject::Create("Saw");
        go->transform()->SetPosition({0, 2, 0});
        go->SetActive(false);
        saw = go->AddComponent<SuspendedSaw>();
        saw->SetMaxHealth(2);
        saw->rope = rope;
        saw->minLength = 1.0f;
        saw->maxLength = 3.0f;
        saw->moveSpeed = 2.0f;  // half a second per leg
        saw->startDelay = 0.1f;
        saw->changeDirectionDelay = 0.5f;
        saw->destructionDelay = 0.5f;
        go->SetActive(true);
    }
    // Returns the place of the first spark that is not the template, or (-99, -99, -99) when there
    // is none. Old sparks have to be switched off between cases, or this could return an earlier
    // tear.
    Vector3 TearPoint() const {
        for (PoolableParticles* p : engine::FindObjectsOfType<PoolableParticles>())
            if (p != effect) return p->transform()->position();
        return {-99, -99, -99};
    }
    PoolableParticles* effect = nullptr;
    DynamicRope* rope = nullptr;
    SuspendedSaw* saw = nullptr;
};

TEST_F(SuspendedSawTest, EachLegRunsFromWhereTheRopeIsToTheOtherLength) {
    // From 2, both ends are 1 away: the tie goes to the shorter length, so the first leg is to 1.
    Frames(5, kDt);
    EXPECT_FLOAT_EQ(rope->Length(), 2.0f) << "waits its start delay";
    // After 21 frames, 0.35 s, the saw is 0.25 s into a leg that began at 0.1 s and lasts 0.5 s,
    // so the rope is between its two lengths.
    Frames(16, kDt);
    EXPECT_FLOAT_EQ(rope->AngleLimit(), 0.0f) << "hangs straight while it moves";
    EXPECT_GT(rope->Length(), 1.0f);
    EXPECT_LT(rope->Length(), 2.0f);
    // After 41 frames, about 0.68 s, the first leg has ended at 0.6 s and the pause of 0.5 s is
    // running, so the length rests at 1.
    Frames(20, kDt);
    EXPECT_NEAR(rope->Length(), 1.0f, 0.02f);
    EXPECT_FLOAT_EQ(rope->AngleLimit(), 15.0f) << "swings again between legs";
    // The second leg begins at 1, not at the first leg's start or at no length, and only grows.
    float last = rope->Length();
    // These 60 frames span the rest of the pause and the whole second leg, from 1.1 to 1.6 s.
    // Comparing with the previous frame catches even a brief jump back, and the small tolerance
    // absorbs rounding.
    for (int i = 0; i < 60; ++i) {
        Frame(kDt);
        EXPECT_GE(rope->Length(), last - 1e-4f) << i;
        last = rope->Length();
    }
    EXPECT_NEAR(rope->Length(), 3.0f, 0.02f);
}

// The saw has 2 health: the hit of 1 leaves it alive and the hit of 5 kills it. On the kill Died
// is raised before Damaged, and the spark already exists by the time Damaged is heard. A hit point
// of zero counts as none given, so the tear falls back to the saw's place at (0, 2, 0).
TEST_F(SuspendedSawTest, AKillTearsTheRopeWhereHitOrAtTheSaw) {
    const struct {
        const char* name;
        Vector3 hit, tear;
    } cases[] = {{"at the hit", {0.5f, 2.5f, 0}, {0.5f, 2.5f, 0}}, {"nowhere: at the saw", {0, 0, 0}, {0, 2, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> order;
        // The list is declared after order and so is destroyed before it at the end of each case,
        // ahead of the vector its listeners write to.
        engine::SubscriptionList watch;
        watch.Subscribe(saw->Died, [&](DamagableObject*) { order.push_back("died"); });
        watch.Subscribe(saw->Damaged, [&](DamagableObject*, DamageData) {
            order.push_back(TearPoint().y > -99 ? "damaged after tear" : "damaged");
        });
        saw->ApplyDamage(DamageData(1, DamagePowerType::Normal, true, c.hit));
        EXPECT_EQ(order, (std::vector<std::string>{"damaged"})) << "a hit that leaves it alive";
        saw->ApplyDamage(DamageData(5, DamagePowerType::Normal, true, c.hit));
        EXPECT_EQ(order, (std::vector<std::string>{"damaged", "died", "damaged after tear"}));
        const Vector3 tear = TearPoint();
        EXPECT_NEAR(tear.x, c.tear.x, 1e-4f);
        EXPECT_NEAR(tear.y, c.tear.y, 1e-4f);
        EXPECT_EQ(Posted(SoundIds::EVENTS::SUSPENDEDSAW_DEATH), 1);
        // Forty frames are about 0.67 s, past the destruction delay of 0.5 s.
        Frames(40, kDt);
        EXPECT_FALSE(saw->gameObject()->activeSelf()) << "switched off after its delay";
        // Fresh saw and rope for the next case.
        engine::AudioEngine::ClearRecord();
        for (PoolableParticles* p : engine::FindObjectsOfType<PoolableParticles>())
            if (p != effect) p->gameObject()->SetActive(false);
        // The rope returns to its starting length before the saw is enabled, and enabling refills
        // the saw's health, so the next case's hit of 1 again leaves it alive.
        rope->SetLength(2.0f);
        saw->gameObject()->SetActive(true);
    }
}

// Turning at 90 degrees per second adds to the start angle of 30 instead of replacing it. A start
// rotation that got lost would leave the result 30 degrees short.
TEST_F(HazardsTest, RotatingDamagerTurnsOnFromItsStartRotation) {
    GameObject* go = GameObject::Create("Blades");
    go->SetActive(false);
    // The damager wakes before its body joins the physics world, as it does when it comes first.
    auto* damager = go->AddComponent<RotatingDamager>();
    auto* body = go->AddComponent<engine::RigidBody>();
    body->SetIsKinematic(true);
    go->AddComponent<engine::BoxCollider>();
    damager->rigidbody = body;
    damager->startRotation = {0, 0, 30};
    damager->rotatinonSpeed = {0, 0, 90};
    go->SetActive(true);
    const int steps = 10;
    // Frames as long as the fixed step give one physics step per frame, so the angle can be worked
    // out from the number of steps.
    Frames(steps, engine::Time::fixedDeltaTime);
    // The start turn and every step's turn since; the last step's move shows after its step.
    const float expected = 30.0f + 90.0f * engine::Time::fixedDeltaTime * (steps - 1);
    EXPECT_NEAR(go->transform()->eulerAngles().z, expected, 0.05f);
}

// The damager holds no damage figure set by the test. It asks the saw object, so the saw's
// attackPower of 4 has to come out both in the knife's hit and in Damage().
TEST_F(HazardsTest, AKnifeTouchingASawsDamagerTakesTheSawsAttack) {
    auto data = std::make_unique<KnifeData>();
    KnifeLevelData level;
    level.hp = 10;
    data->levelData.push_back(level);
    GameObject* sawObject = GameObject::Create("Saw");
    sawObject->SetActive(false);
    // No moveRoot is wired: the saw serves here as a source of attack values and does not need to
    // move.
    auto* saw = sawObject->AddComponent<ChainSaw>();
    saw->attackPower = 4;
    sawObject->SetActive(true);
    GameObject* bladeObject = GameObject::Create("Blade");
    bladeObject->transform()->SetPosition({0, -1, 0});
    bladeObject->AddComponent<engine::BoxCollider>()->SetSize({4, 1, 1});
    // The blade is switched off while the damager is added and pointed at its provider, so it is
    // enabled with the link in place.
    bladeObject->SetActive(false);
    auto* damager = bladeObject->AddComponent<KnifeDamager>();
    damager->useAttackDataProvider = true;
    damager->attackDataProviderObject = sawObject;
    bladeObject->SetActive(true);
    Knife* knife = knife_test::MakeKnife();
    knife->Init(data.get());
    std::vector<int> hits;
    knife->Damaged.Subscribe([&](int d, bool) { hits.push_back(d); });
    // The contact is made up for the knife's tip against the blade, with the normal pointing up,
    // and handed to the knife directly, so the one expected hit does not depend on a simulated
    // fall.
    auto c = knife_test::SyntheticContact::Tip(knife, bladeObject, {0, 1, 0}, 6.0f);
    knife->OnCollisionEnter(c.collision);
    EXPECT_EQ(hits, std::vector<int>{4});
    EXPECT_EQ(damager->Damage(), 4);
}

}  // namespace
