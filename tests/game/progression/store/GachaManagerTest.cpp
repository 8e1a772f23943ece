/*
 * Checks that gacha timers survive a save and a load, and that the game's own gacha data reads
 * back with the expected values. The fixture owns two gachas, one that recharges in a day and one
 * with no recharge time, and the manager's list points at them. SetUsed stamps a gacha from the
 * engine clock, Save copies the stamps out under the gachas' names, and Load writes them back by
 * name.
 */
#include "game/progression/store/GachaManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Clock.h"
#include "engine/runtime/Assets.h"
#include "engine/runtime/GameObject.h"
#include "game/progression/store/StoreManager.h"
#include "tests/support/TestWorld.h"

namespace {

class GachaManagerTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        daily = Make("DailyGacha", 86400, 500);
        open = Make("OpenGacha", 0, 0);
        gachas = engine::GameObject::Create("Store")->AddComponent<GachaManager>();
        gachas->storeGacha = {daily.get(), open.get()};
    }
    // The clock source and the loaded assets are global, so they are reset here and do not carry
    // over into the next test.
    void TearDown() override {
        engine::Clock::ResetSource();
        engine::Assets::Clear();
        TestWorld::TearDown();
    }
    static std::unique_ptr<GachaData> Make(const char* name, int recharge, double lastUse) {
        auto gacha = std::make_unique<GachaData>();
        gacha->SetName(name);
        gacha->rechargeTime = recharge;
        gacha->lastUseTime = lastUse;
        return gacha;
    }

    std::unique_ptr<GachaData> daily, open;
    GachaManager* gachas = nullptr;
};

TEST_F(GachaManagerTest, AUsedGachaSavesItsTimerAndAnotherRunRestoresIt) {
    // Holding the clock still lets the saved stamp be compared exactly with a later reading.
    engine::Clock::SetSource([] { return engine::DateTime::FromTicks(639'079'560'005'000'000); });
    daily->SetUsed();
    open->SetUsed();
    GachaManagerSaveData save = gachas->Save();
    ASSERT_EQ(save.gachasSaveData.size(), 1u);  // the always-open gacha has nothing to keep
    EXPECT_EQ(save.gachasSaveData[0].name, "DailyGacha");
    EXPECT_EQ(save.gachasSaveData[0].lastUseTime, engine::Clock::TotalSecondsSince0001());

    // A second object with the same name and a last use of 0 plays the next run, so the time it
    // ends up with can come only from the save.
    auto nextRun = Make("DailyGacha", 86400, 0);
    gachas->storeGacha = {nextRun.get()};
    gachas->Load(&save);
    EXPECT_EQ(nextRun->lastUseTime, engine::Clock::TotalSecondsSince0001());
    double remaining = 0;
    EXPECT_FALSE(nextRun->IsRecharged(remaining));
    // The last use is this very moment, so the full 86400 seconds remain.
    EXPECT_NEAR(remaining, 86400, 1e-3);
}

TEST_F(GachaManagerTest, TheGachaRecordWinsOverTheStoreRecordForAnOfferInBoth) {
    auto* store = gachas->gameObject()->AddComponent<StoreManager>();
    // Both managers now point at one object, so both loads write the same lastUseTime: first 111,
    // then 222. Loading in the other order would leave 111.
    store->rechargablePurchases = {daily.get()};
    StoreSaveData storeSave{0, {{"DailyGacha", 111}}};
    GachaManagerSaveData gachaSave{{{"DailyGacha", 222}}};
    store->Load(&storeSave);  // the loader restores the store first
    gachas->Load(&gachaSave);
    EXPECT_EQ(daily->lastUseTime, 222);
}

TEST_F(GachaManagerTest, TheGamesGachasLoadWithTheirPricesTemplatesAndTimers) {
    GachaData* card = engine::Assets::Load<GachaData>("tuning/store/CardGacha");
    GachaData* free = engine::Assets::Load<GachaData>("tuning/store/FreeGacha");
    ASSERT_NE(card, nullptr);
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(card->price, ResourceValue(ResourceType::Gem, 10));
    EXPECT_FALSE(card->ads);
    EXPECT_EQ(card->DropTotalCount(), 4);
    EXPECT_TRUE(free->ads);
    EXPECT_EQ(free->rechargeTime, 14400);
    gachas->storeGacha = {card, free};
    EXPECT_EQ(gachas->FindStoreGachaData("FreeGacha"), free);
    // Names are matched with case, so a lookup in lower case finds nothing.
    EXPECT_EQ(gachas->FindStoreGachaData("freegacha"), nullptr);
}

}  // namespace
