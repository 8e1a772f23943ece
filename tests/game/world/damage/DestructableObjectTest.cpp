// Destructible objects: death frees stuck knives, raises Died, then Destructed; a hit that
// does not kill destroys nothing.
#include "game/world/damage/DestructableObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/GameObject.h"
#include "game/knife/Knife.h"
#include "tests/game/knife/KnifeTestScene.h"
#include "tests/support/TestWorld.h"

namespace {

using Events = std::vector<std::string>;

class DestructableObjectTest : public testing_support::TestWorld {
protected:
    // Both listeners are attached before activation and append to one shared list, so the list
    // records the order across the two events as well as how often each fired.
    DestructableObject* MakeDestructable(int maxHealth) {
        auto* go = engine::GameObject::Create("Crate");
        go->SetActive(false);
        auto* d = go->AddComponent<DestructableObject>();
        d->SetMaxHealth(maxHealth);
        d->Died.Subscribe([this](DamagableObject*) { events.push_back("Died"); });
        d->Destructed.AddListener([this] { events.push_back("Destructed"); });
        go->SetActive(true);
        return d;
    }

    Events events;
};

// The knife is put on the crate's top face. The first hit takes health from 2 to 1 and must raise
// nothing; the second kills. Comparing the whole list also rules out a repeated event.
TEST_F(DestructableObjectTest, DeathFreesStuckKnivesThenRaisesDiedAndDestructed) {
    DestructableObject* crate = MakeDestructable(2);
    Knife* knife = knife_test::MakeKnife({}, {0, 1, 0});
    knife->PlaceTo(knife_test::PointOn(crate->transform(), {0, 0.5f, 0}, {0, 1, 0}));
    crate->ApplyDamage(1);
    EXPECT_TRUE(events.empty()) << "still alive";

    crate->ApplyDamage(1);
    EXPECT_EQ(events, (Events{"Died", "Destructed"}));
    EXPECT_EQ(knife->transform()->parent(), nullptr);
    EXPECT_FALSE(knife->IsStucked());
}

// The listener sticks the knife back in while Died is being raised, after death has already freed
// the stuck knives once. The knife ends up without a parent only because the destruction that
// follows Died frees them again.
TEST_F(DestructableObjectTest, AKnifeStuckAgainByADiedListenerIsFreedByTheDestruction) {
    DestructableObject* crate = MakeDestructable(1);
    Knife* knife = knife_test::MakeKnife({}, {0, 1, 0});
    crate->Died.Subscribe([&](DamagableObject*) {
        knife->PlaceTo(knife_test::PointOn(crate->transform(), {0, 0.5f, 0}, {0, 1, 0}));
    });
    crate->Kill();
    EXPECT_EQ(knife->transform()->parent(), nullptr);
}

}  // namespace
