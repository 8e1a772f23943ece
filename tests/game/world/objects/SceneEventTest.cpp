/*
 * Checks SceneEvent, which holds persistent calls, stored as a target with a method name and an
 * optional argument, and runtime listeners. Invoke runs the persistent calls first and the
 * listeners after them. EventProbe supplies the methods found by name and records what reached it,
 * so the tests compare its counters after each Invoke.
 */
#include "game/world/objects/SceneEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Instantiate.h"
#include "engine/runtime/World.h"
#include "tests/support/TestWorld.h"

namespace {

// A component whose methods data may call by name.
class EventProbe : public engine::Behaviour {
public:
    int pings = 0;
    int sum = 0;
    std::string said;
    SceneEvent onPing;

    void Ping() { ++pings; }
    void Add(int amount) { sum += amount; }
    void Say(std::string text) { said = std::move(text); }
    void DestroySelf() { engine::DestroyImmediate(gameObject()); }

    // The strings given here are the names that persistent calls look up, so renaming one breaks
    // the tests that use it.
    static void Reflect(engine::TypeBuilder<EventProbe>& t) {
        t.Base<engine::Behaviour>()
            .Field("onPing", &EventProbe::onPing)
            .Method("Ping", &EventProbe::Ping)
            .Method("Add", &EventProbe::Add)
            .Method("Say", &EventProbe::Say)
            .Method("DestroySelf", &EventProbe::DestroySelf);
    }
};

class SceneEventTest : public testing_support::TestWorld {
protected:
    EventProbe* MakeProbe(const char* name = "Probe") {
        return engine::GameObject::Create(name)->AddComponent<EventProbe>();
    }
};

TEST_F(SceneEventTest, CallsMethodsByNameWithNoneOrOneArgument) {
    EventProbe* probe = MakeProbe();
    SceneEvent event;
    event.AddPersistentCall(probe, "Ping");
    event.AddPersistentCall(probe, "Add", engine::AnimationArgument::Int(5));
    event.AddPersistentCall(probe, "Say", engine::AnimationArgument::String("open"));
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(probe->pings, 2);
    EXPECT_EQ(probe->sum, 10);
    EXPECT_EQ(probe->said, "open");
}

TEST_F(SceneEventTest, PersistentCallsRunBeforeRuntimeListenersInOrder) {
    EventProbe* probe = MakeProbe();
    std::vector<std::string> order;
    SceneEvent event;
    // Added before the persistent call, yet it sees one ping: the kind of call decides the order,
    // not the time of adding.
    event.AddListener([&] { order.push_back("listener sees " + std::to_string(probe->pings)); });
    event.AddPersistentCall(probe, "Ping");
    event.Invoke();
    EXPECT_EQ(order, (std::vector<std::string>{"listener sees 1"}));
}

TEST_F(SceneEventTest, GameObjectTargetCallsEveryComponentWithTheMethod) {
    EventProbe* first = MakeProbe();
    auto* second = first->gameObject()->AddComponent<EventProbe>();
    SceneEvent event;
    // The target is the object and not a component, so the call goes to both probes on it.
    event.AddPersistentCall(first->gameObject(), "Ping");
    event.Invoke();
    EXPECT_EQ(first->pings, 1);
    EXPECT_EQ(second->pings, 1);

    SceneEvent hide;
    // The probes have no SetActive, so this name has to be resolved on the GameObject itself.
    hide.AddPersistentCall(first->gameObject(), "SetActive", engine::AnimationArgument::Bool(false));
    hide.Invoke();
    EXPECT_FALSE(first->gameObject()->activeSelf());
}

TEST_F(SceneEventTest, MissingTargetsAndMethodsWarnOnceAndGoOn) {
    EventProbe* gone = MakeProbe("Gone");
    EventProbe* stays = MakeProbe("Stays");
    SceneEvent event;
    event.AddPersistentCall(gone, "Ping");
    event.AddPersistentCall(stays, "NoSuchMethod");
    event.AddPersistentCall(stays, "Ping");
    // The event still holds the call when its target dies, so Invoke meets a target that no longer
    // exists.
    engine::DestroyImmediate(gone->gameObject());
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(stays->pings, 2);
    // Two broken calls invoked twice fail four times, but each warns only the first time.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
    EXPECT_TRUE(log.Contains("NoSuchMethod"));
    // The result reports whether the call reached a target, and a destroyed one gives false.
    EXPECT_FALSE(event.calls[0].Invoke());
}

TEST_F(SceneEventTest, ACallThatDestroysItsObjectEndsThatObjectsCalls) {
    EventProbe* probe = MakeProbe();
    // With two probes on the object, the first DestroySelf removes the second while the call is
    // still going through the components. The walk has to stop there, and the event must still go
    // on to the witness.
    probe->gameObject()->AddComponent<EventProbe>();
    EventProbe* witness = MakeProbe("Witness");
    SceneEvent event;
    event.AddPersistentCall(probe->gameObject(), "DestroySelf");
    event.AddPersistentCall(witness, "Ping");
    event.Invoke();
    EXPECT_EQ(witness->pings, 1);
}

TEST_F(SceneEventTest, CopiesOfAnObjectCallTheirOwnCopies) {
    EventProbe* probe = MakeProbe("Lever");
    auto* lamp = engine::GameObject::Create("Lamp");
    // As a child, the lamp is part of what Instantiate copies, so the call's target has a
    // counterpart in the copy.
    lamp->transform()->SetParent(probe->transform());
    auto* lampProbe = lamp->AddComponent<EventProbe>();
    probe->onPing.AddPersistentCall(lampProbe, "Add", engine::AnimationArgument::Int(1));

    engine::GameObject* copy = engine::Instantiate(probe->gameObject());
    auto* copyProbe = copy->GetComponent<EventProbe>();
    auto* copyLamp = copy->transform()->GetChild(0)->gameObject()->GetComponent<EventProbe>();
    copyProbe->onPing.Invoke();
    // The copied event must point to the copied lamp; a target kept as it was would raise the
    // original lamp's sum instead.
    EXPECT_EQ(copyLamp->sum, 1);
    EXPECT_EQ(lampProbe->sum, 0);
}

}  // namespace
