#include "game/world/triggers/AbstractCollisionTrigger.h"

#include <gtest/gtest.h>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/world/triggers/CollisionEventTrigger.h"
#include "tests/support/TestWorld.h"

namespace {

constexpr int kRockLayer = 11;

class AbstractCollisionTriggerTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        rock = engine::GameObject::Create("Rock");
        rock->SetLayer(kRockLayer);
        auto* go = engine::GameObject::Create("Bell");
        go->SetActive(false);
        trigger = go->AddComponent<CollisionEventTrigger>();
        trigger->collisionMask = 1u << kRockLayer;
        trigger->velocityThreshold = 1.0f;
        trigger->cooldown = 1.0f;
        go->SetActive(true);
        trigger->Collided.AddListener([this] { ++reactions; });
    }
    // A contact of the rock at game time t with the given relative speed.
    void ContactAt(double t, float speed, bool stay = false) {
        engine::Time::time = t;
        engine::Collision c;
        c.gameObject = rock;
        c.relativeVelocity = {speed, 0, 0};
        if (stay)
            trigger->OnCollisionStay(c);
        else
            trigger->OnCollisionEnter(c);
    }

    engine::GameObject* rock = nullptr;
    CollisionEventTrigger* trigger = nullptr;
    int reactions = 0;
};

TEST_F(AbstractCollisionTriggerTest, CooldownTable) {
    struct Step {
        double time;
        float speed;
        bool stay;
        int reactionsAfter;
    };
    const Step steps[] = {
        {0.5, 3, false, 1},      // the first qualifying contact is accepted
        {1.0, 3, true, 1},       // 0.5 s later, also as a lasting contact
        {1.5, 3, false, 1},      // exactly the cool-down after: refused
        {1.5625, 3, true, 2},    // a moment later: accepted
        {3.0, 0.5f, false, 2},   // too slow, and it does not restart the cool-down
        {3.25, 1.0f, false, 3},  // at the threshold counts
    };
    for (const Step& s : steps) {
        ContactAt(s.time, s.speed, s.stay);
        EXPECT_EQ(reactions, s.reactionsAfter) << "at " << s.time;
    }
}

TEST_F(AbstractCollisionTriggerTest, OtherLayersAndDisabledTriggersAreIgnored) {
    rock->SetLayer(kRockLayer + 1);
    ContactAt(5, 10);
    EXPECT_EQ(reactions, 0);
    rock->SetLayer(kRockLayer);
    trigger->SetEnabled(false);
    ContactAt(6, 10);
    EXPECT_EQ(reactions, 0);
    trigger->SetEnabled(true);
    ContactAt(7, 10);
    EXPECT_EQ(reactions, 1);
}

TEST_F(AbstractCollisionTriggerTest, DebugTracesEveryCheck) {
    trigger->debug = true;
    trigger->SetEnabled(false);
    ContactAt(5, 10);
    EXPECT_TRUE(log.Contains("sdfdfsd"));
}

}  // namespace
