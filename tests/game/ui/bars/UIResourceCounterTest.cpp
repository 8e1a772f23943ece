/*
 * Checks a counter label that follows one resource of a wallet, plays a refusal sound and shows
 * its click area. The fixture fills the wallet and wakes the services with it registered before a
 * test makes a counter. Tests then change the wallet, and the counter reacts through its listeners
 * while it is enabled.
 */
#include "game/ui/bars/UIResourceCounter.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundIds.h"
#include "game/progression/economy/ResourcesStorage.h"
#include "tests/game/ui/bars/BarsTestWorld.h"
#include "tests/support/game/ServicesScene.h"

namespace {

using engine::GameObject;

class UIResourceCounterTest : public bars_test::BarsTestWorld {
protected:
    void SetUp() override {
        wallet.resourcesData = {{ResourceType::Coin, false, 1, {}, 0, 0}, {ResourceType::Gem, false, 10, {}, 0, 0}};
        wallet.Set(ResourceType::Coin, 268);
        services.PlainServices({}).Register(&wallet).Wake();
    }
    // Every field is set while the object is inactive, because the counter reads the wallet and
    // the clickable flag as it wakes. The returned counter is already active and showing the
    // amount.
    UIResourceCounter* MakeCounter(bool clickable) {
        auto* counter = MakeInactive<UIResourceCounter>("Coins");
        counter->resourceType = ResourceType::Coin;
        counter->counter = engine::Ref<engine::Text>(MakeLabel());
        counter->clickArea = engine::Ref<GameObject>(GameObject::Create("ClickArea"));
        counter->addIcon = engine::Ref<GameObject>(GameObject::Create("AddIcon"));
        counter->m_clickable = clickable;
        counter->gameObject()->SetActive(true);
        return counter;
    }
    static int Posted(uint32_t id) {
        int n = 0;
        // Searches the whole record of posted sounds, so a test that wants only its own has to
        // clear the record first.
        for (const auto& call : engine::AudioEngine::Record())
            if (call.id == id) ++n;
        return n;
    }
    // Declared before the services that hold a pointer to it, so it is destroyed after them.
    ResourcesStorage wallet;
    testing_support::ServicesScene services;
};

TEST_F(UIResourceCounterTest, ShowsTheWalletOnEnableAndFollowsOnlyItsOwnResource) {
    auto* counter = MakeCounter(false);
    EXPECT_EQ(counter->counter->text(), "268");
    wallet.Add(ResourceType::Coin, 32);
    // 268 + 32 = 300, shown without a frame in between.
    EXPECT_EQ(counter->counter->text(), "300");
    wallet.Add(ResourceType::Gem, 5);
    EXPECT_EQ(counter->counter->text(), "300");

    // Hidden, it stops listening; shown again, it catches up with what changed meanwhile.
    counter->gameObject()->SetActive(false);
    wallet.Set(ResourceType::Coin, 7);
    // The old text stays because the change to 7 came while nothing was listening. Only the next
    // enable reads the wallet again.
    EXPECT_EQ(counter->counter->text(), "300");
    counter->gameObject()->SetActive(true);
    EXPECT_EQ(counter->counter->text(), "7");
}

TEST_F(UIResourceCounterTest, AFailedSpendOfItsResourceSoundsTheRefusal) {
    MakeCounter(false);
    engine::AudioEngine::ClearRecord();
    // The wallet holds no gems, so this spend fails too, but it isn't the counter's resource and
    // stays silent.
    EXPECT_FALSE(wallet.TryToSpend(ResourceType::Gem, 1));
    EXPECT_EQ(Posted(SoundIds::EVENTS::BUTTONINACTIVE), 0);
    // 1000 is more than the 268 coins held.
    EXPECT_FALSE(wallet.TryToSpend(ResourceType::Coin, 1000));
    EXPECT_EQ(Posted(SoundIds::EVENTS::BUTTONINACTIVE), 1);
}

TEST_F(UIResourceCounterTest, ClickableShowsTheClickAreaAndTheAddIconTogether) {
    for (const bool clickable : {false, true}) {
        // Each pass needs a new counter, as the flag reaches the add icon when the counter wakes
        // and SetClickable doesn't move the icon.
        auto* counter = MakeCounter(clickable);
        EXPECT_EQ(counter->Clickable(), clickable);
        EXPECT_EQ(counter->clickArea->activeSelf(), clickable);
        EXPECT_EQ(counter->addIcon->activeSelf(), clickable);
        counter->SetClickable(!clickable);  // the click area alone
        EXPECT_EQ(counter->clickArea->activeSelf(), !clickable);
        EXPECT_EQ(counter->addIcon->activeSelf(), clickable);
    }
}

}  // namespace
