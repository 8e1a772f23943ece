// The game's own economy tuning loads without errors and holds what the save relies on.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/runtime/Assets.h"
#include "game/progression/data/BaseBuffsSkill.h"
#include "game/progression/data/GachaData.h"
#include "game/progression/data/LevelsData.h"
#include "game/progression/economy/KnivesStorage.h"
#include "game/progression/economy/ResourcesStorage.h"

namespace {

// Loaded assets can be changed by a test, as LoadDefault does to the wallet, so the store is
// cleared on both sides. The log sink is built with the fixture, before SetUp, and therefore sees
// all messages of the loads.
class TuningAssetsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Assets::Clear(); }
    void TearDown() override { engine::Assets::Clear(); }
    engine::CaptureLogSink log;
};

TEST_F(TuningAssetsTest, EveryEconomyAssetLoadsCleanly) {
    for (const char* folder : {"tuning/economy", "tuning/knives", "tuning/skills", "tuning/characters",
                               "tuning/levels", "tuning/store"}) {
        std::vector<std::string> paths = engine::Assets::ListFolder(folder);
        // Without this check a renamed or empty folder would pass, as the loop below would have
        // nothing to load.
        EXPECT_FALSE(paths.empty()) << folder;
        for (const auto& path : paths) EXPECT_NE(engine::Assets::Load(path), nullptr) << path;
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(TuningAssetsTest, WalletNamesEveryResourceOnceWithDefaults) {
    auto* wallet = engine::Assets::Load<ResourcesStorage>("tuning/economy/Resources");
    ASSERT_NE(wallet, nullptr);
    // Compares addresses: looking up a type gives one row, so if two rows had the same type, one
    // of them would fail here.
    for (const auto& d : wallet->resourcesData) EXPECT_EQ(wallet->GetResourceData(d.type), &d) << ResourceTypeName(d.type);
    wallet->LoadDefault();
    EXPECT_EQ(wallet->GetCount(ResourceType::Coin), 100);
    EXPECT_EQ(wallet->GetResourceData(ResourceType::Energy)->maxCount, 30);
}

TEST_F(TuningAssetsTest, CatalogueStartsWithTheOwnedKitchenKnife) {
    auto* knives = engine::Assets::Load<KnivesStorage>("tuning/economy/Knives");
    ASSERT_NE(knives, nullptr);
    ASSERT_EQ(knives->KnivesData().size(), 4u);
    // No knife has been selected, so this is the catalogue's starting choice, and the asset itself
    // has to mark it as unlocked.
    KnifeData* first = knives->CurrentKnifeData();
    EXPECT_EQ(first->name(), "KitchenKnife");
    EXPECT_TRUE(first->IsUnlocked());
    EXPECT_EQ(knives->GetUnlockedKnivesCount(), 1);
    // A reference to a missing asset would show up as null here, so the character and the listed
    // skills are checked on each knife.
    for (const auto& k : knives->KnivesData()) {
        EXPECT_TRUE(k->IsValid()) << k->name();
        EXPECT_NE(k->characterData.get(), nullptr) << k->name();
        for (const auto& s : k->skills) EXPECT_NE(s.skill.get(), nullptr) << k->name();
    }
    KnifeData* axe = knives->FindKnifeData("Axe");
    EXPECT_EQ(axe->resourceToUnlock.resource, ResourceType::Axe);
    EXPECT_EQ(axe->MaxLevel(), 3);
}

TEST_F(TuningAssetsTest, LevelSetsCarryTheirLocation) {
    auto* mines = engine::Assets::Load<LevelsData>("tuning/levels/Mines");
    ASSERT_NE(mines, nullptr);
    ASSERT_FALSE(mines->data.empty());
    EXPECT_EQ(mines->LocationType(), LevelLocationType::Mines);
    // The location is read from a level as well as from the set, with the last entry as the
    // sample.
    EXPECT_EQ(mines->data.back().LocationType, LevelLocationType::Mines);
    int index = -1;
    EXPECT_NE(mines->FindLevelData("Mines_01", index), nullptr);
}

}  // namespace
