/*
 * Checks how the store and the gacha manager turn their timers into save data and back. Both
 * managers sit on one game object and point at offers owned by the fixture. Save writes name and
 * time pairs, Load looks each name up again and sets the time on the offer it finds, and
 * IsRecharged compares that time with the engine clock.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/runtime/GameObject.h"
#include "game/progression/store/GachaManager.h"
#include "game/progression/store/StoreManager.h"
#include "tests/support/TestWorld.h"

namespace {

// Two timed offers in the store and two gachas, one of them always available.
class StoreAndGachaSaveTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        freeCoins = Make<RechargableRewardData>("FreeCoins", 600, 1000.5);
        freeGems = Make<RechargableRewardData>("FreeGems", 0, 0);
        // The fractions used in these times, such as .25, .5 and .75, are exact in a double, so
        // the tests can compare them with EXPECT_EQ.
        timedGacha = Make<GachaData>("TimedGacha", 3600, 63840000000.25);
        openGacha = Make<GachaData>("OpenGacha", 0, 7);
        auto* go = engine::GameObject::Create("Store");
        store = go->AddComponent<StoreManager>();
        store->rechargablePurchases = {freeCoins.get(), freeGems.get()};
        gachas = go->AddComponent<GachaManager>();
        gachas->storeGacha = {timedGacha.get(), openGacha.get()};
    }
    void TearDown() override {
        engine::Clock::ResetSource();
        TestWorld::TearDown();
    }
    // Works for offers and gachas alike, as both have a name, a rechargeTime and a lastUseTime.
    template <class T>
    static std::unique_ptr<T> Make(const char* name, int recharge, double lastUse) {
        auto t = std::make_unique<T>();
        t->SetName(name);
        t->rechargeTime = recharge;
        t->lastUseTime = lastUse;
        return t;
    }
    std::unique_ptr<RechargableRewardData> freeCoins, freeGems;
    std::unique_ptr<GachaData> timedGacha, openGacha;
    StoreManager* store = nullptr;
    GachaManager* gachas = nullptr;
};

// FreeGems has a recharge time of 0 and is still saved; the store does not filter its list as the
// gacha manager does.
TEST_F(StoreAndGachaSaveTest, StoreSavesEveryTimedOfferInOrder) {
    StoreSaveData save = store->Save();
    ASSERT_EQ(save.rechargablePurchases.size(), 2u);
    EXPECT_EQ(save.rechargablePurchases[0].name, "FreeCoins");
    EXPECT_EQ(save.rechargablePurchases[0].lastUseTime, 1000.5);
    EXPECT_EQ(save.rechargablePurchases[1].name, "FreeGems");
}

TEST_F(StoreAndGachaSaveTest, GachaSavesOnlyGachasThatRecharge) {
    GachaManagerSaveData save = gachas->Save();
    ASSERT_EQ(save.gachasSaveData.size(), 1u);
    EXPECT_EQ(save.gachasSaveData[0].name, "TimedGacha");
    EXPECT_EQ(save.gachasSaveData[0].lastUseTime, 63840000000.25);
}

TEST_F(StoreAndGachaSaveTest, LoadRestoresTimesByNameAndSkipsUnknownNames) {
    // The records are neither complete nor in list order: FreeGems is found by name, Unknown is
    // passed over, and FreeCoins, which has no record, keeps its 1000.5.
    StoreSaveData storeSave{12, {{"Unknown", 5}, {"FreeGems", 42.75}}};
    store->Load(&storeSave);
    EXPECT_EQ(freeGems->lastUseTime, 42.75);
    EXPECT_EQ(freeCoins->lastUseTime, 1000.5);
    // The purchase count comes from the save as well and goes out again with the next one.
    EXPECT_EQ(store->Save().purchases, 12);

    // Load does not filter by recharge time: OpenGacha takes the 9 although Save would leave it
    // out.
    GachaManagerSaveData gachaSave{{{"OpenGacha", 9}, {"Nope", 1}}};
    gachas->Load(&gachaSave);
    EXPECT_EQ(openGacha->lastUseTime, 9);
    // A null save, as when there is no such part, leaves the times as they are.
    store->Load(nullptr);
    gachas->Load(nullptr);
    EXPECT_EQ(freeGems->lastUseTime, 42.75);
}

TEST_F(StoreAndGachaSaveTest, FindByExactName) {
    EXPECT_EQ(store->GetRecharageblePurchaseByName("FreeCoins"), freeCoins.get());
    EXPECT_EQ(store->GetRecharageblePurchaseByName("freecoins"), nullptr);
    EXPECT_EQ(gachas->FindStoreGachaData("OpenGacha"), openGacha.get());
    EXPECT_EQ(gachas->FindStoreGachaData("Other"), nullptr);
}

TEST_F(StoreAndGachaSaveTest, RechargeCountsFromTheLastUse) {
    engine::DateTime now = engine::Clock::SystemUtcNow();
    // The clock is frozen at the present moment, so no time passes between setting the last use
    // and checking it.
    engine::Clock::SetSource([now] { return now; });
    // Used 600 seconds ago with a recharge of 3600, so 3000 seconds remain.
    timedGacha->lastUseTime = engine::Clock::TotalSecondsSince0001() - 600;
    double remaining = 0;
    EXPECT_FALSE(timedGacha->IsRecharged(remaining));
    EXPECT_NEAR(remaining, 3000, 1e-3);
    // A last use of 0 lies far more than 3600 seconds back, so a gacha that was never used is
    // ready, and the remaining time is set to 0 rather than left at 3000.
    timedGacha->lastUseTime = 0;
    EXPECT_TRUE(timedGacha->IsRecharged(remaining));
    EXPECT_EQ(remaining, 0);
    timedGacha->SetUsed();
    EXPECT_EQ(timedGacha->lastUseTime, engine::Clock::TotalSecondsSince0001());
    EXPECT_FALSE(timedGacha->IsRecharged(remaining));
}

}  // namespace
