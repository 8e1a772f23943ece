/*
 * Checks that a trigger component runs the callbacks wired to lifecycle, update and physics
 * events. The fixture builds a trigger on an inactive object; a test wires labelled entries,
 * activates the object, steps frames and reads the labels back from the counter. The log of labels
 * is the shared state: its order shows the order of events, and its counts show how often each one
 * ran.
 */
#include "game/world/triggers/MonoBehaviourEventTrigger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "tests/support/TestWorld.h"

namespace {

using MonoBehaviourEventSystem::MonoBehaviourEventTrigger;
using MonoBehaviourEventSystem::MonoBehaviourEventTriggerEntry;
using Type = MonoBehaviourEventSystem::MonoBehaviourEventTriggerType;

// Counts the calls of a method wired by name.
class Counter : public engine::Behaviour {
public:
    std::vector<std::string> calls;
    void Hit(std::string what) { calls.push_back(std::move(what)); }
    // The persistent calls below look the method up by the text "Hit", so it must be registered
    // under that name.
    static void Reflect(engine::TypeBuilder<Counter>& t) {
        t.Base<engine::Behaviour>().Method("Hit", &Counter::Hit);
    }
};

class MonoBehaviourEventTriggerTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // The counter sits on its own object, so deactivating the trigger's object does not touch
        // the receiver of the calls.
        counter = engine::GameObject::Create("Counter")->AddComponent<Counter>();
        go = engine::GameObject::Create("Trigger");
        // Deactivated before the component is added, so a test can fill the entries and the period
        // before the first enable happens.
        go->SetActive(false);
        trigger = go->AddComponent<MonoBehaviourEventTrigger>();
    }
    void Wire(Type id, const std::string& label) {
        MonoBehaviourEventTriggerEntry entry;
        entry.eventId = id;
        entry.callback.AddPersistentCall(counter, "Hit", engine::AnimationArgument::String(label));
        trigger->delegates.push_back(entry);
    }
    int CountOf(const std::string& label) const {
        // Matches whole labels, so "in" does not count "zone in".
        return static_cast<int>(std::count(counter->calls.begin(), counter->calls.end(), label));
    }

    Counter* counter = nullptr;
    engine::GameObject* go = nullptr;
    MonoBehaviourEventTrigger* trigger = nullptr;
};

TEST_F(MonoBehaviourEventTriggerTest, LifecycleEntriesRunInOrderAndOnlyTheFirstOfAnId) {
    Wire(Type::OnEnable, "enable");
    Wire(Type::OnEnable, "enable again");
    Wire(Type::OnStart, "start");
    Wire(Type::OnDisable, "disable");
    go->SetActive(true);
    Frame();
    trigger->SetEnabled(false);
    EXPECT_EQ(counter->calls, (std::vector<std::string>{"enable", "start", "disable"}));
    // Compares addresses: the lookup must give the stored element itself, and the first of the two
    // that share the id.
    EXPECT_EQ(trigger->FindEntry(Type::OnEnable), &trigger->delegates[0]);
    EXPECT_EQ(trigger->FindEntry(Type::OnTriggerExit), nullptr);
}

TEST_F(MonoBehaviourEventTriggerTest, UpdateEntryRunsEveryDeltaAndStandsStillWhilePaused) {
    Wire(Type::OnUpdate, "tick");
    trigger->updateDelta = 0.5f;
    go->SetActive(true);
    Frames(29);  // just under 0.5 s
    EXPECT_EQ(CountOf("tick"), 0) << "the first tick comes one period after the enable";
    // Now 31 frames, about 0.52 s at 60 frames per second, so the 0.5 s mark has been passed once.
    Frames(2);
    EXPECT_EQ(CountOf("tick"), 1);
    // 91 frames make about 1.52 s, which passes the marks at 0.5, 1.0 and 1.5 s.
    Frames(60);
    EXPECT_EQ(CountOf("tick"), 3);
    engine::Time::timeScale = 0;
    Frames(120);
    EXPECT_EQ(CountOf("tick"), 3);
    // Time runs again before the deactivation; otherwise the pause alone could explain the missing
    // ticks.
    engine::Time::timeScale = 1;
    go->SetActive(false);
    Frames(120);
    EXPECT_EQ(CountOf("tick"), 3) << "deactivation ends the routine";
}

TEST_F(MonoBehaviourEventTriggerTest, ReenablingDoesNotDoubleTheUpdates) {
    Wire(Type::OnUpdate, "tick");
    go->SetActive(true);
    trigger->SetEnabled(false);
    // If the routine of the first enable survived, two would run and ten frames would give 20
    // ticks.
    trigger->SetEnabled(true);
    Frames(10);
    EXPECT_EQ(CountOf("tick"), 10) << "without a period: one tick per frame";
}

TEST_F(MonoBehaviourEventTriggerTest, ContactAndTriggerEntriesFollowThePhysics) {
    Wire(Type::OnCollisionEnter, "bump");
    Wire(Type::OnTriggerEnter, "in");
    Wire(Type::OnTriggerExit, "out");
    go->transform()->SetLocalScale({4, 1, 4});
    go->AddComponent<engine::BoxCollider>();
    go->SetActive(true);
    auto* zone = engine::GameObject::Create("Zone");
    // The zone spans y from -4 to -2, clear of the floor, whose underside is at -0.5.
    zone->transform()->SetPosition({0, -3, 0});
    zone->transform()->SetLocalScale({4, 2, 4});
    zone->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    auto* zoneTrigger = zone->AddComponent<MonoBehaviourEventTrigger>();
    MonoBehaviourEventTriggerEntry in, out;
    in.eventId = Type::OnTriggerEnter;
    in.callback.AddPersistentCall(counter, "Hit", engine::AnimationArgument::String("zone in"));
    out.eventId = Type::OnTriggerExit;
    out.callback.AddPersistentCall(counter, "Hit", engine::AnimationArgument::String("zone out"));
    // The zone is already active here, so its entries must also work when assigned after the
    // component was added.
    zoneTrigger->delegates = {in, out};

    auto* ball = engine::GameObject::Create("Ball");
    ball->transform()->SetPosition({0, 1.5f, 0});
    ball->AddComponent<engine::SphereCollider>();
    ball->AddComponent<engine::RigidBody>();
    Frames(60);
    // The ball stays near the floor after landing, and a lasting contact must not count as another
    // enter.
    EXPECT_EQ(CountOf("bump"), 1);

    ball->transform()->SetPosition({0, -3, 0});  // into the zone, below the floor
    ball->GetComponent<engine::RigidBody>()->SetVelocity({0, 0, 0});
    Frames(5);
    EXPECT_EQ(CountOf("zone in"), 1);
    ball->transform()->SetPosition({20, -3, 0});
    Frames(5);
    EXPECT_EQ(CountOf("zone out"), 1);
    EXPECT_EQ(CountOf("in"), 0) << "the floor is no trigger";
}

}  // namespace
