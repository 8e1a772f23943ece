// The ground kinds: the walker's pace and its dragged parts, the attacker's choice of target
// and its rhythm, the animated walker's attack, stun and death, the hopper, and the avoiding
// walker's answers to the knife and to being blocked.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/AnimatorController.h"
#include "engine/runtime/Time.h"
#include "game/world/damage/DamagableObject.h"
#include "game/world/geometry/WayPointPath.h"
#include "game/world/mobs/ai/MobPathMoverAIModule.h"
#include "game/world/mobs/ground/AnimatedGroundMob.h"
#include "game/world/mobs/ground/AttackingGroundMob.h"
#include "game/world/mobs/ground/AvoidingGroundMob.h"
#include "game/world/mobs/ground/GroundMob.h"
#include "game/world/mobs/ground/JumpingMob.h"
#include "game/world/triggers/BaseSensor.h"
#include "tests/game/world/mobs/MobTestScene.h"

namespace ground_mobs_test {

// A sensor the test fires by hand.
class HandSensor : public BaseSensor {
public:
    bool DetectionStatus() const override { return detecting; }
    // Raises the event with a default hit, so listeners learn that something was seen but not
    // what. It leaves `detecting` alone: a test sets that itself when the walker also polls the
    // status in later frames.
    void Fire() {
        engine::RaycastHit hit;
        CastHit.Raise(hit);
    }
    bool detecting = false;
    static void Reflect(engine::TypeBuilder<HandSensor>& t) { t.Base<BaseSensor>(); }
};

}  // namespace ground_mobs_test

namespace {

using engine::Vector3;
using ground_mobs_test::HandSensor;

// Used wherever a test counts physics steps. Frames without a duration run at 60 a second instead,
// so 60 frames mean 1 s there and 1.2 s with this step.
constexpr float kStep = 0.02f;  // one physics step per frame

class GroundMobsTest : public mob_test::MobScene {
protected:
    template <class T>
    T* Body(Vector3 position, int maxHealth = 3) {
        T* mob = MakeMob<T>("Mob", position, maxHealth);
        mob->SetRigidbody(mob->gameObject()->template GetComponent<engine::RigidBody>());
        return mob;
    }
    // A loose body that nothing but the mob moves: it is kinematic, has no gravity and is not a
    // child of the mob unless a test makes it one.
    engine::RigidBody* Part(Vector3 position) {
        auto* go = engine::GameObject::Create("Part", level);
        go->transform()->SetPosition(position);
        auto* body = go->AddComponent<engine::RigidBody>();
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        return body;
    }
    DamagableObject* Target(Vector3 position, bool tagged = true, int health = 100) {
        auto* go = engine::GameObject::Create("Target", level);
        // Switched off while it is built, so that the tag and the maximum health are in place by
        // the time it is enabled.
        go->SetActive(false);
        if (tagged) go->SetTag(AttackingGroundMob::ATTACK_TAG);
        go->transform()->SetPosition(position);
        auto* target = go->AddComponent<DamagableObject>();
        target->SetMaxHealth(health);
        go->SetActive(true);
        return target;
    }
};

TEST_F(GroundMobsTest, AWalkerStepsAlongXAtItsPaceSlowingInTheLastSpeedUnits) {
    struct Case {
        const char* name;
        Vector3 target;
        float velocityX;  // units per second
    };
    // The pace is the smaller of the speed and the full distance, height included. With speed 4, a
    // target 8 away gives 4 and one 2 away gives 2. A target 3 straight above gives 3, and with no
    // sideways offset the direction falls to the left.
    const Case cases[] = {
        {"far: full speed", {8, 0, 0}, 4.0f},
        {"near: as fast as it is far", {2, 0, 0}, 2.0f},
        {"behind: full speed back", {-9, 0, 0}, -4.0f},
        {"straight above: to the left first", {0, 3, 0}, -3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* mob = Body<GroundMob>({0, 0, 0});
        mob->speed = 4.0f;
        mob->gameObject()->SetActive(true);
        mob->MoveTo(c.target);
        // The first physics step that moves it.
        for (int i = 0; i < 5 && mob->transform()->position().x == 0.0f; ++i) Frame(kStep);
        const Vector3 p = mob->transform()->position();
        // The loop ended on the first frame that changed x, so this is the path of a single step.
        // At full speed it is 4 * 0.02 = 0.08, and dividing by the step gives 4 again.
        EXPECT_NEAR(p.x / kStep, c.velocityX, std::abs(c.velocityX) * 0.01f);
        // A walker without a jumping force keeps its height, even when the target is above it.
        EXPECT_FLOAT_EQ(p.y, 0.0f);
        engine::DestroyImmediate(mob->gameObject());
    }
}

TEST_F(GroundMobsTest, LoosePartsFollowAtNineTenthsOfEachStepRiseIncluded) {
    auto* mob = Body<GroundMob>({0, 0, 0});
    mob->speed = 2.0f;
    mob->jumpingForce = 1.0f;
    engine::RigidBody* part = Part({0, 1, 0});
    // The part is not a child of the mob, so it moves just by what the mob passes on to it.
    mob->parts = {part};
    mob->gameObject()->SetActive(true);
    mob->MoveTo({10, 0, 0});
    Frames(20, kStep);
    const Vector3 body = mob->transform()->position();
    // The part's starting height is taken off, leaving the distance it was dragged. If the body
    // went 0.8 along x, the part went 0.72.
    const Vector3 moved = part->transform()->position() - Vector3(0, 1, 0);
    EXPECT_GT(body.x, 0.5f);
    EXPECT_GT(body.y, 0.2f);  // the rise is added in every step
    EXPECT_NEAR(moved.x, 0.9f * body.x, 1e-4f);
    EXPECT_NEAR(moved.y, 0.9f * body.y, 1e-4f);
}

TEST_F(GroundMobsTest, AnAttackerHitsTheNearestLivingTargetInReachOncePerCooldown) {
    DamagableObject* near = Target({1, 0, 0});
    DamagableObject* far = Target({1.5f, 0, 0});
    // Nearer than both tagged targets, so hitting it would show that the tag was ignored.
    DamagableObject* untagged = Target({0.5f, 0, 0}, false);
    auto* mob = Body<AttackingGroundMob>({0, 0, 0});
    mob->attackCooldown = 1.0f;
    mob->attackPower = 10;
    mob->attackDistance = 2.0f;
    mob->gameObject()->SetActive(true);
    // The nearest of all, yet never hit: the attacker does not take up targets that appear after
    // it was enabled.
    DamagableObject* late = Target({0.2f, 0, 0});  // tagged after the mob was enabled

    Frames(300);  // 5 s
    EXPECT_EQ(mob->CurrentTarget(), near);
    // Each hit takes 10, so a health of 60 means 4 hits. Five seconds with a 1 s cooldown hold 4
    // or 5, depending on when the first one falls.
    const int hits = (100 - near->Health()) / 10;
    EXPECT_GE(hits, 4);
    EXPECT_LE(hits, 5);
    EXPECT_EQ(far->Health(), 100);
    EXPECT_EQ(untagged->Health(), 100);
    EXPECT_EQ(late->Health(), 100);

    // A dead target is passed over for the next nearest.
    near->Kill();
    // Two seconds, enough for at least one cooldown to run out. The next target at 1.5 is still
    // inside the reach of 2.
    Frames(120);
    EXPECT_EQ(mob->CurrentTarget(), far);
    EXPECT_LT(far->Health(), 100);
}

TEST_F(GroundMobsTest, AnAttackerOutOfReachHitsNothing) {
    DamagableObject* target = Target({3, 0, 0});
    auto* mob = Body<AttackingGroundMob>({0, 0, 0});
    mob->attackPower = 10;
    mob->attackDistance = 2.0f;
    mob->gameObject()->SetActive(true);
    Frames(120);
    // Choosing a target does not look at the reach; dealing damage does. The mob has nowhere to
    // go, so the distance stays at 3 against a reach of 2.
    EXPECT_EQ(mob->CurrentTarget(), target);
    EXPECT_EQ(target->Health(), 100);
}

class AnimatedGroundMobTest : public GroundMobsTest {
protected:
    // The hit volume and the leg are assigned before the mob is enabled, and the move comes last,
    // so each test begins with a walk that an attack or a stun can interrupt.
    AnimatedGroundMob* Make() {
        mob = Body<AnimatedGroundMob>({0, 0, 0}, 3);
        auto* hitVolume = engine::GameObject::Create("HitVolume", level);
        hitVolume->transform()->SetParent(mob->transform(), false);
        mob->attackTrigger = hitVolume->AddComponent<engine::BoxCollider>();
        mob->attackTrigger->SetIsTrigger(true);
        leg = Part({0.5f, 0, 0});
        // The leg keeps its world position when it is attached, so it stays at 0.5 beside the
        // body.
        leg->transform()->SetParent(mob->transform(), true);
        mob->physicalParts = {leg};
        mob->gameObject()->SetActive(true);
        mob->MoveTo({5, 0, 0});
        return mob;
    }
    AnimatedGroundMob* mob = nullptr;
    engine::RigidBody* leg = nullptr;
};

TEST_F(AnimatedGroundMobTest, AHitDuringAnAttackStunsItForTwoSecondsAndIgnoresAttacks) {
    Make();
    int attacks = 0;
    mob->AttackStarted.Subscribe([&] { ++attacks; });
    // Nothing in the setup switches the volume off, so enabling the mob has done it.
    EXPECT_FALSE(mob->attackTrigger->enabled());
    mob->AttackStart();
    EXPECT_EQ(attacks, 1);
    EXPECT_FALSE(mob->IsMoving());
    mob->ApplyDamage(DamageData(1));
    EXPECT_EQ(mob->AiState(), MobAIState::Damage);
    Frames(60);
    // One second into the stun the call must change nothing: no event is raised and the walk does
    // not resume.
    mob->AttackStart();
    EXPECT_EQ(attacks, 1);
    EXPECT_FALSE(mob->IsMoving());
    // 60 + 65 = 125 frames are about 2.08 s, just past the stun of 2 s. The mob walks on by
    // itself, without a new MoveTo.
    Frames(65);
    EXPECT_EQ(mob->AiState(), MobAIState::Move);
    EXPECT_TRUE(mob->IsMoving());
    mob->AttackStart();
    EXPECT_EQ(attacks, 2);
    // AttackStart halted the walk, and AttackEnd takes it up again towards the old target.
    mob->AttackEnd();
    EXPECT_TRUE(mob->IsMoving());
}

TEST_F(AnimatedGroundMobTest, TheHitEventSwitchesTheHitVolumeOnForOneFrame) {
    Make();
    int hits = 0;
    mob->Hit.Subscribe([&] { ++hits; });
    mob->OnHitAnimationEvent();
    EXPECT_EQ(hits, 1);
    EXPECT_TRUE(mob->attackTrigger->enabled());
    Frame();
    EXPECT_FALSE(mob->attackTrigger->enabled());
}

TEST_F(AnimatedGroundMobTest, DeathEndsTheAttackAndTheStunAndDropsTheParts) {
    Make();
    mob->OnHitAnimationEvent();
    mob->ApplyDamage(DamageData(1));  // stunned
    // The first hit left 2 of 3 health, so 5 is more than enough to kill it in the middle of the
    // stun.
    mob->ApplyDamage(DamageData(5));  // and killed
    // No frame has passed since the hit event, so death itself switches the volume off and does
    // not leave it to the one-frame timer.
    EXPECT_FALSE(mob->attackTrigger->enabled());
    Frames(150);  // past the stun: it must not walk again
    EXPECT_FALSE(mob->IsMoving());
    EXPECT_FALSE(mob->attackTrigger->enabled());
    // Late animation calls can still reach a dead mob; neither may switch the volume on.
    mob->AttackStart();
    mob->OnHitAnimationEvent();
    EXPECT_FALSE(mob->attackTrigger->enabled());
    // The leg is let go as a free body: without a parent, moved by physics and on the layer for
    // dead parts.
    EXPECT_EQ(leg->transform()->parent(), nullptr);
    EXPECT_FALSE(leg->isKinematic());
    EXPECT_EQ(leg->gameObject()->layer(), AnimatedGroundMob::DEAD_PARTS_LAYER);
}

// A model whose attack clip calls the walker's hit by name, with the walker's parameters.
std::unique_ptr<engine::AnimatorController> WalkerController() {
    auto c = std::make_unique<engine::AnimatorController>();
    auto parameter = [](const char* name, engine::AnimatorParameterType type) {
        engine::AnimatorParameter p;
        p.name = name;
        p.type = type;
        return p;
    };
    using Type = engine::AnimatorParameterType;
    c->parameters = {parameter("Idle", Type::Trigger), parameter("Move", Type::Trigger),
                     parameter("Damage", Type::Trigger), parameter("Attack", Type::Trigger),
                     parameter("MoveBlend", Type::Float)};
    engine::AnimationClip attack;
    attack.name = "attack";
    attack.length = 0.5f;
    engine::AnimationEvent hit;
    hit.time = 0.2f;
    // The clip finds the method by this name, so it has to match the one on the mob. The event
    // comes 0.2 s into a clip of 0.5 s.
    hit.function = "OnHitAnimationEvent";
    attack.events = {hit};
    c->clips = {attack};
    engine::AnimatorLayer layer;
    engine::AnimatorState walk, strike;
    walk.name = "Walk";
    strike.name = "Strike";
    strike.clip = "attack";
    layer.states = {walk, strike};
    engine::AnimatorTransition in;
    in.from = "Walk";
    in.to = "Strike";
    in.conditions = {{"Attack", engine::AnimatorConditionMode::If, 0}};
    engine::AnimatorTransition out;
    out.from = "Strike";
    out.to = "Walk";
    // The way back has no condition: the strike returns to the walk by time alone.
    out.hasExitTime = true;
    layer.transitions = {in, out};
    c->layers = {layer};
    return c;
}

TEST_F(AnimatedGroundMobTest, ItsModelBlendsTheWalkAndItsAttackClipCallsTheHit) {
    auto controller = WalkerController();
    Make();
    auto* animator = mob->gameObject()->AddComponent<engine::Animator>();
    // The animator gets a plain pointer while the local unique_ptr keeps ownership, so the
    // controller has to stay in scope as long as frames run.
    animator->SetController(controller.get());
    mob->animator = animator;
    mob->speed = 4.0f;
    mob->MoveTo({2, 0, 0});  // 2 of 4 units a second: half the blend
    Frames(3, kStep);
    // The blend is pace over speed, 2 / 4 = 0.5. Each step shortens the distance a little, about
    // 0.04 in the first, which is why the check has a tolerance.
    EXPECT_NEAR(animator->GetFloat("MoveBlend"), 0.5f, 0.02f);
    int hits = 0;
    mob->Hit.Subscribe([&] { ++hits; });
    bool volumeOn = false;
    mob->AttackStart();
    for (int i = 0; i < 40 && hits == 0; ++i) {
        Frame();
        // Read in the same frame as the hit, because the volume is off again one frame later. The
        // limit of 40 frames, about 0.67 s, ends the loop if the clip never calls.
        volumeOn = mob->attackTrigger->enabled();
    }
    EXPECT_EQ(hits, 1);
    EXPECT_TRUE(volumeOn);
    Frame();
    EXPECT_FALSE(mob->attackTrigger->enabled());
}

TEST_F(GroundMobsTest, AHopperHopsEveryDelayUntilItDies) {
    auto* mob = MakeMob<JumpingMob>("Hopper", {0, 0, 0});
    engine::RigidBody* body = mob->gameObject()->GetComponent<engine::RigidBody>();
    // The hop is made by forces, which a kinematic body would not answer to.
    body->SetIsKinematic(false);
    mob->rigidbody = body;
    mob->jumpDelay = 2.0f;
    mob->jumpForce = 1.0f;
    mob->torqueForce = 3.0f;
    mob->gameObject()->SetActive(true);
    std::vector<float> hopTimes;
    float lastVy = 0.0f;
    for (int frame = 1; frame <= 430; ++frame) {  // about 7 s at 60 frames a second
        if (frame == 300) mob->Kill();                 // at 5 s, during the third wait
        Frame();
        const float vy = body->velocity().y;
        // Falling only lowers the upward speed, so a rise of more than 0.5 within one frame marks
        // a hop. The times are compared with 2 and 4 directly, which relies on the clock starting
        // at zero for this test.
        if (vy > lastVy + 0.5f) hopTimes.push_back(static_cast<float>(engine::Time::time));
        lastVy = vy;
    }
    // Two hops and no third: the one due at 6 s falls within the 430 frames but after the kill.
    // The assertion also guards the two indexed reads below.
    ASSERT_EQ(hopTimes.size(), 2u);
    EXPECT_NEAR(hopTimes[0], 2.0f, 0.05f);
    EXPECT_NEAR(hopTimes[1], 4.0f, 0.05f);
    EXPECT_EQ(body->constraints(), 0);
}

class AvoidingGroundMobTest : public GroundMobsTest {
protected:
    // Sensors, path and move module are all connected before the object is switched on. The speed
    // is a parameter because one test needs a walker that tries to move but cannot.
    AvoidingGroundMob* Make(float speed) {
        mob = Body<AvoidingGroundMob>({0, 0, 0});
        mob->speed = speed;
        auto sensor = [&](const char* name) {
            auto* go = engine::GameObject::Create(name, level);
            go->transform()->SetParent(mob->transform(), false);
            return go->AddComponent<HandSensor>();
        };
        knife = sensor("Knife");
        coinAhead = sensor("CoinAhead");
        coinBehind = sensor("CoinBehind");
        mob->knifeFrontSensor = knife;
        mob->coinFrontSensor = coinAhead;
        mob->coinBackSensor = coinBehind;
        auto* path = mob->gameObject()->AddComponent<WayPointPath>();
        // The mob starts at 0, between point 1 at -10 and point 2 at 10, so turning back shows as
        // the index going from 2 to 1.
        path->points = {{-20, 0, 0}, {-10, 0, 0}, {10, 0, 0}, {20, 0, 0}};
        mover = mob->gameObject()->AddComponent<MobPathMoverAIModule>();
        mover->path = path;
        mob->moveModule = mover;
        mob->gameObject()->SetActive(true);
        mover->MoveToNextPoint();  // on its way to point 2, at 10
        mover->MoveToNextPoint();
        return mob;
    }
    AvoidingGroundMob* mob = nullptr;
    MobPathMoverAIModule* mover = nullptr;
    HandSensor* knife = nullptr;
    HandSensor* coinAhead = nullptr;
    HandSensor* coinBehind = nullptr;
};

TEST_F(AvoidingGroundMobTest, TheKnifeSeenTwiceSoonTurnsItBackThenStopsItThenItWalksOn) {
    Make(2.0f);
    // 4.8 s at 2 units a second cover at most 9.6 of the 10 units, so the walker has not yet
    // reached its point and the index is still 2.
    Frames(240, kStep);  // away from the first measurement
    ASSERT_EQ(mover->CurrentPointIndex(), 2);
    // The sensor's status stays false throughout; the event alone causes the reaction.
    knife->Fire();
    EXPECT_EQ(mob->AiState(), MobAIState::RunAway);
    EXPECT_EQ(mover->CurrentPointIndex(), 1);
    Frames(60, kStep);  // 1.2 s later: seen again
    knife->Fire();
    EXPECT_EQ(mob->AiState(), MobAIState::Waiting);
    EXPECT_FALSE(mob->IsMoving());
    EXPECT_EQ(mob->CurrentSpeed(), 0.0f);
    Frames(145, kStep);  // 2.9 s
    EXPECT_EQ(mob->AiState(), MobAIState::Waiting);
    // 145 + 10 = 155 steps are 3.1 s, so the wait ends between 2.9 and 3.1 s after the second
    // sighting.
    Frames(10, kStep);
    EXPECT_EQ(mob->AiState(), MobAIState::Move);
    EXPECT_TRUE(mob->IsMoving());
}

TEST_F(AvoidingGroundMobTest, APickupAheadSpeedsItUpOneBehindTurnsItRound) {
    Make(1.0f);
    mob->speedOnCoinDetect = 3.0f;
    // Set before firing, because the chase lasts just as long as the sensor goes on reporting a
    // pickup.
    coinAhead->detecting = true;
    coinAhead->Fire();
    EXPECT_EQ(mob->AiState(), MobAIState::MoveToTarget);
    EXPECT_EQ(mob->TargetSpeed(), 3.0f);
    Frame(kStep);
    EXPECT_EQ(mob->AiState(), MobAIState::MoveToTarget);
    coinAhead->detecting = false;
    Frame(kStep);
    EXPECT_EQ(mob->AiState(), MobAIState::Move);
    // Losing the pickup brings back the normal speed of 1 given to Make, not just the Move state.
    EXPECT_EQ(mob->TargetSpeed(), 1.0f);
    const int heading = mover->CurrentPointIndex();
    coinBehind->detecting = true;
    coinBehind->Fire();
    EXPECT_EQ(mob->AiState(), MobAIState::MoveToTarget);
    // The pickup behind is answered by a change of path point, so the comparison is with the
    // heading noted before the sensor fired.
    EXPECT_NE(mover->CurrentPointIndex(), heading);
}

TEST_F(AvoidingGroundMobTest, AHitStopsItForOneSecond) {
    Make(1.0f);
    Frames(10, kStep);
    mob->ApplyDamage(DamageData(1));
    EXPECT_EQ(mob->AiState(), MobAIState::Damage);
    EXPECT_FALSE(mob->IsMoving());
    Frames(45, kStep);  // 0.9 s
    EXPECT_EQ(mob->AiState(), MobAIState::Damage);
    // 0.9 s + 0.2 s = 1.1 s, just past the stop of one second. The hit left 2 of 3 health, so the
    // walker lives to go on.
    Frames(10, kStep);
    EXPECT_EQ(mob->AiState(), MobAIState::Move);
    EXPECT_TRUE(mob->IsMoving());
}

TEST_F(AvoidingGroundMobTest, AWalkerThatCannotGetAwayTurnsBackAfterAboutThreeSeconds) {
    Make(0.0f);  // it tries and gets nowhere
    ASSERT_EQ(mover->CurrentPointIndex(), 2);
    Frames(145, kStep);  // 2.9 s
    EXPECT_EQ(mover->CurrentPointIndex(), 2);
    // The total is now 3.1 s without progress, and the walker heads for point 1 although no sensor
    // has fired.
    Frames(10, kStep);
    EXPECT_EQ(mover->CurrentPointIndex(), 1);
}

}  // namespace
