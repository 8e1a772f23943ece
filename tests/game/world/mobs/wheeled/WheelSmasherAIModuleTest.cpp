// The rolling smasher: random turns inside its area, the way home from outside it, the smash
// of the knife, the shields that stop it, and shields that die with it.
#include "game/world/mobs/wheeled/WheelSmasherAIModule.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Time.h"
#include "game/knife/Knife.h"
#include "game/world/damage/DestructableObject.h"
#include "game/world/mobs/body/StaticMob.h"
#include "game/world/mobs/wheeled/WheelMovingMob.h"
#include "game/world/triggers/PhysicsCastSensor.h"
#include "tests/game/knife/KnifeTestScene.h"
#include "tests/game/world/mobs/MobTestScene.h"

namespace {

using engine::GameObject;
using engine::Vector3;
constexpr float kDt = 1.0f / 50.0f;

// Builds a ball that rolls by spinning on flat ground, with the module steering it through
// moveDirection. Tests raise the sensor's hit event and break the shields by hand, so each rule
// can be checked without waiting for the ball to run into something.
class WheelSmasherTest : public mob_test::MobScene {
protected:
    void SetUp() override {
        MobScene::SetUp();
        knife_test::SetKnifeLayers();
        // A fixed seed makes the random turn times the same on each run.
        engine::Random::InitState(11);
        knife_test::MakeSurface("Ground", {0, -0.5f, 0}, {80, 1, 4}, nullptr, false);
    }
    // A rolling ball with three shields below it (the last one hidden) and a smash sensor.
    WheelSmasherAIModule* MakeSmasher(float minTurn, float maxTurn, float maxDeviation) {
        GameObject* go = GameObject::Create("Smasher", level);
        // Assembled while inactive and returned that way, so the module wakes with its shields and
        // sensor in place. Each test activates it when ready.
        go->SetActive(false);
        go->transform()->SetPosition({0, 0.5f, 0});
        go->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
        auto* body = go->AddComponent<engine::RigidBody>();
        body->SetMass(10.0f);
        // Keeps a ball that has slowed down from falling asleep, so that it goes on being
        // simulated.
        body->SetSleepThreshold(0.0f);
        body->SetAngularDrag(1.0f);
        roller = go->AddComponent<WheelMovingMob>();
        roller->SetMaxHealth(3);
        roller->SetRigidbody(body);
        roller->angularAcceleration = {0, 0, 40};
        // In radians a second: with a radius of 0.5 the ball rolls at no more than about 2 units a
        // second when it does not slip.
        roller->maxAngularVelocity = 4.0f;
        auto* smasher = go->AddComponent<WheelSmasherAIModule>();
        smasher->attackPower = 3;
        smasher->chnageMinDirectionTime = minTurn;
        smasher->chnageMaxDirectionTime = maxTurn;
        smasher->maxDeviationFromStartPoint = maxDeviation;
        for (int i = 0; i < 3; ++i) {
            GameObject* s = GameObject::Create("Shield", level);
            s->transform()->SetParent(go->transform(), false);
            auto* shield = s->AddComponent<DestructableObject>();
            shield->SetMaxHealth(1);
            smasher->destructableShields.emplace_back(shield);
            // One shield starts hidden so that the tests also cover breaking an inactive one and
            // its death along with the mob.
            if (i == 2) s->SetActive(false);
        }
        GameObject* eye = GameObject::Create("Sensor", level);
        eye->transform()->SetParent(go->transform(), false);
        sensor = eye->AddComponent<PhysicsCastSensor>();
        smasher->physicsCastSensor = sensor;
        return smasher;
    }
    static DestructableObject* Shield(WheelSmasherAIModule* smasher, size_t i) {
        return smasher->destructableShields[i].get();
    }

    WheelMovingMob* roller = nullptr;
    PhysicsCastSensor* sensor = nullptr;
};

TEST_F(WheelSmasherTest, OnABodyThatIsNoWheelItSwitchesItselfOff) {
    auto* mob = MakeMob<StaticMob>("Still", {});
    // The module needs a wheel body to steer. On this mob it finds none when activated, so it must
    // disable itself and report that it cannot move.
    auto* smasher = mob->gameObject()->AddComponent<WheelSmasherAIModule>();
    mob->gameObject()->SetActive(true);
    EXPECT_FALSE(smasher->enabled());
    EXPECT_FALSE(smasher->CanMove());
}

TEST_F(WheelSmasherTest, TurnsAtRandomIntervalsInsideItsArea) {
    // The stray limit is made huge so that the way home cannot interfere and each change of
    // direction comes from the timer.
    WheelSmasherAIModule* smasher = MakeSmasher(2.0f, 4.0f, 1.0e6f);
    smasher->gameObject()->SetActive(true);
    EXPECT_TRUE(roller->IsMoving());
    std::vector<double> turns;
    int direction = roller->moveDirection;
    // 1000 frames are 20 s. With the first turn at 0.04 s and gaps of at most about 4.04 s, at
    // least five turns must fit, which is what the size check asks for.
    for (int i = 0; i < 1000; ++i) {
        Frame(kDt);
        // Only real changes are recorded, so a timer that ran out without reversing the ball would
        // show up below as a gap over 4 s.
        if (roller->moveDirection != direction) {
            turns.push_back(engine::Time::time);
            direction = roller->moveDirection;
        }
    }
    ASSERT_GE(turns.size(), 5u);
    EXPECT_NEAR(turns[0], 2 * kDt, 1e-4) << "the timer starts at 0: the first turn comes in the second frame";
    for (size_t i = 1; i < turns.size(); ++i) {
        EXPECT_GE(turns[i] - turns[i - 1], 2.0 - 1e-4);
        // The timer is looked at once a frame, so a turn can come slightly after the drawn time;
        // two frames are allowed for that.
        EXPECT_LE(turns[i] - turns[i - 1], 4.0 + 2 * kDt + 1e-4);
    }
}

TEST_F(WheelSmasherTest, HeadsHomeFromBeyondItsStrayLimit) {
    // The limit works on the squared distance: 9 stands for 3 units. So 3.5 is outside (12.25) and
    // 2.5 is inside (6.25). The fixed 100 s interval keeps random turns out of the way once the
    // first has passed.
    WheelSmasherAIModule* smasher = MakeSmasher(100.0f, 100.0f, 9.0f);
    smasher->gameObject()->SetActive(true);
    Frames(3, kDt);  // the first turn, then a long wait
    struct Case {
        float x;
        int homeward;
    };
    // Home at x 0 lies to the left of 3.5, yet the expected direction is 1: a positive spin about
    // z rolls a ball on the ground towards negative x. The signs are those of the spin, not of the
    // travel.
    for (const Case& c : {Case{3.5f, 1}, Case{-3.5f, -1}}) {
        roller->Rigidbody()->SetPosition({c.x, 0.5f, 0});
        // Starts the ball off the wrong way, so the module has to reverse it within a single
        // frame.
        roller->moveDirection = -c.homeward;
        Frame(kDt);
        EXPECT_EQ(roller->moveDirection, c.homeward) << "at x " << c.x;
    }
    // Back within 3 units the random turns resume and home no longer steers it.
    roller->Rigidbody()->SetPosition({2.5f, 0.5f, 0});
    roller->moveDirection = -1;
    // A falling timer shows that the random countdown is running again, while the direction, still
    // leading away from home, is left alone.
    const float timer = smasher->chnageDirTimer;
    Frame(kDt);
    EXPECT_EQ(roller->moveDirection, -1);
    EXPECT_LT(smasher->chnageDirTimer, timer);
}

TEST_F(WheelSmasherTest, SmashFreesTheKnifeAndHurtsItUndodgably) {
    WheelSmasherAIModule* smasher = MakeSmasher(2.0f, 4.0f, 100.0f);
    smasher->gameObject()->SetActive(true);
    GameObject* wall = knife_test::MakeSurface("Wall", {3, 2, 0}, {1, 2, 1}, nullptr, false);
    Knife* knife = knife_test::MakeKnife({}, {2.4f, 2, 0});
    // Sticks the knife into the wall's left face, at 3 - 0.5 = 2.5, so that there is something for
    // the smash to free.
    knife->PlaceTo(knife_test::PointOn(wall->transform(), {2.5f, 2, 0}, {-1, 0, 0}));
    ASSERT_TRUE(knife->IsStucked());
    std::vector<std::pair<int, bool>> hits;
    knife->Damaged.Subscribe([&](int d, bool dodgable) { hits.emplace_back(d, dodgable); });
    engine::RaycastHit miss;
    // This hit carries the smasher's own body, so the handler has to look for a knife on the body
    // it was given and ignore the hit if there is none.
    miss.rigidbody = roller->Rigidbody();
    sensor->CastHit.Raise(miss);
    EXPECT_TRUE(hits.empty()) << "no knife on the hit";
    engine::RaycastHit hit;
    hit.rigidbody = knife->rigidbody.get();
    sensor->CastHit.Raise(hit);
    EXPECT_FALSE(knife->IsStucked());
    ASSERT_EQ(hits.size(), 1u);
    // The damage is the module's attackPower of 3, and false marks it as a hit that cannot be
    // dodged.
    EXPECT_EQ(hits[0], std::make_pair(3, false));
}

TEST_F(WheelSmasherTest, BreakingTheLastShieldStopsItForGood) {
    WheelSmasherAIModule* smasher = MakeSmasher(2.0f, 4.0f, 100.0f);
    smasher->gameObject()->SetActive(true);
    Frames(5, kDt);
    // Breaks the first and the hidden shield, leaving one whole. The ball must keep rolling until
    // that one goes too, whatever the order.
    Shield(smasher, 0)->Kill();
    Shield(smasher, 2)->Kill();
    EXPECT_TRUE(smasher->CanMove());
    EXPECT_TRUE(roller->IsMoving());
    Shield(smasher, 1)->Kill();
    EXPECT_FALSE(smasher->CanMove());
    EXPECT_FALSE(roller->IsMoving());
    const int direction = roller->moveDirection;
    // Six seconds exceed the longest turn interval of 4 s, so a timer still running would have
    // turned the ball at least once.
    Frames(300, kDt);
    EXPECT_EQ(roller->moveDirection, direction) << "no more turns";
    EXPECT_FALSE(roller->IsMoving());
}

TEST_F(WheelSmasherTest, ItsShieldsDieWithIt) {
    WheelSmasherAIModule* smasher = MakeSmasher(2.0f, 4.0f, 100.0f);
    smasher->gameObject()->SetActive(true);
    Frames(5, kDt);
    roller->Kill();
    // The loop includes the hidden shield: being inactive must not spare it when the body dies.
    for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(Shield(smasher, i)->IsAlive()) << "shield " << i;
    // The body is not expected to vanish at the blow; these 4 s give its death time to finish.
    Frames(200, kDt);
    EXPECT_FALSE(roller->gameObject()->activeSelf());
}

}  // namespace
