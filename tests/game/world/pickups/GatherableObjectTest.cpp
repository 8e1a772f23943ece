// Gatherable pickups: collected once per enabling by the knife flying into them, switched off
// before their own reaction runs, available again when enabled again.
#include "game/world/pickups/GatherableObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/SphereCollider.h"
#include "engine/runtime/GameObject.h"
#include "game/knife/Knife.h"
#include "tests/game/knife/KnifeTestScene.h"
#include "tests/support/TestWorld.h"

// Writes down each collection and whether the object was already off.
class CountingGatherable : public GatherableObject {
public:
    std::vector<std::string>* log = nullptr;
    static void Reflect(engine::TypeBuilder<CountingGatherable>& t) { t.Base<GatherableObject>(); }

protected:
    void OnGathered() override {
        log->push_back(gameObject()->activeSelf() ? "gathered while on" : "gathered");
    }
};

namespace {

using Events = std::vector<std::string>;

class GatherableObjectTest : public testing_support::TestWorld {
protected:
    CountingGatherable* MakePickup() {
        auto* go = engine::GameObject::Create("Pickup");
        go->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
        auto* pickup = go->AddComponent<CountingGatherable>();
        pickup->log = &events;
        return pickup;
    }

    Events events;
};

TEST_F(GatherableObjectTest, EnteringTwiceInOneEnablingCollectsOnce) {
    CountingGatherable* pickup = MakePickup();
    Knife* knife = knife_test::MakeKnife();
    Knife* other = knife_test::MakeKnife();
    EXPECT_FALSE(pickup->IsGathered());

    knife->OnTriggerEnter(pickup->Trigger());
    other->OnTriggerEnter(pickup->Trigger());  // a second knife, not held back by the first one's timer
    pickup->Activate(knife);
    EXPECT_EQ(events, Events{"gathered"}) << "switched off before its reaction, and only once";
    EXPECT_TRUE(pickup->IsGathered());
    EXPECT_FALSE(pickup->gameObject()->activeSelf());

    pickup->gameObject()->SetActive(true);  // back from the pool
    EXPECT_FALSE(pickup->IsGathered());
    pickup->Activate(other);
    EXPECT_EQ(events, (Events{"gathered", "gathered"}));
}

TEST_F(GatherableObjectTest, TheKnifeReportsThePickupAfterCollectingIt) {
    CountingGatherable* pickup = MakePickup();
    Knife* knife = knife_test::MakeKnife();
    knife->TriggerEntered.Subscribe([&](KnifeTrigger* t) {
        EXPECT_EQ(t, pickup);
        events.push_back(static_cast<GatherableObject*>(t)->IsGathered() ? "entered gathered" : "entered");
    });
    knife->OnTriggerEnter(pickup->Trigger());
    EXPECT_EQ(events, (Events{"gathered", "entered gathered"}));
    pickup->Deactivate(knife);
    EXPECT_TRUE(pickup->IsGathered()) << "leaving changes nothing";
}

}  // namespace
