/*
 * Checks knives and the catalogue that holds them: levels and skins, the power figure, upgrade
 * costs, unlocking, and saving and loading. MakeKnife builds a knife with steadily rising stats,
 * and CatalogueTest puts three of them in a storage with a wallet. Knives keep their own level and
 * unlocked state, while the storage adds the current choice and compares the wallet with what the
 * next unlock or upgrade needs. Levels count from 0, and out-of-range ones are clamped to the
 * knife's records.
 */
#include "game/progression/economy/KnivesStorage.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "game/progression/data/BaseBuffsSkill.h"

namespace {

std::unique_ptr<KnifeData> MakeKnife(const std::string& name, int levels, ResourceType token) {
    auto knife = std::make_unique<KnifeData>();
    knife->SetName(name);
    // One token of this resource is the price of unlocking the knife.
    knife->resourceToUnlock = {token, 1};
    for (int i = 0; i < levels; ++i) {
        KnifeLevelData level;
        // Each level adds 10 health and 1 damage, so a clamped lookup can be recognised by its
        // value: level 3 has 130 health.
        level.hp = 100 + 10 * i;
        level.damage = 10 + i;
        knife->levelData.push_back(level);
    }
    return knife;
}

TEST(KnifeDataTest, SetLevelClampsAndRaisesUnlessUnchanged) {
    auto knife = MakeKnife("Axe", 4, ResourceType::Axe);
    std::vector<int> raised;
    knife->LevelChanged.Subscribe([&](int l) { raised.push_back(l); });
    knife->SetLevel(0);
    knife->SetLevel(2);
    knife->SetLevel(9);
    knife->SetLevel(9);  // asks beyond the last level again: raised with the last level
    knife->SetLevel(-1);
    // Starting at 0, setting 0 raises nothing. The second 9 differs from the current level 3 as
    // asked, though not once clamped, so 3 is raised twice; -1 then lands on 0.
    EXPECT_EQ(raised, (std::vector<int>{2, 3, 3, 0}));
    EXPECT_EQ(knife->MaxLevel(), 3);
    EXPECT_EQ(knife->GetLevelData(10).hp, 130);
    EXPECT_EQ(knife->GetLevelData(-3).hp, 100);
}

TEST(KnifeDataTest, SkinLevelIsTheHighestOpenSkin) {
    auto knife = MakeKnife("Axe", 8, ResourceType::Axe);
    // Each number is the level at which that skin opens. Level 5 has passed 0 and 3 but not 6, so
    // it gives skin 1.
    knife->skins = {{0}, {3}, {6}};
    const std::vector<std::pair<uint8_t, uint8_t>> cases{{5, 1}, {6, 2}, {2, 0}, {7, 2}};
    for (auto [level, skin] : cases) EXPECT_EQ(knife->GetSkinLevel(level), skin) << int(level);
    knife->skins.clear();
    // A knife without skins gives 0, so callers must not take the result as proof that a skin
    // exists.
    EXPECT_EQ(knife->GetSkinLevel(4), 0);
}

// With no records to clamp to, level data reads as an empty record and an error is logged, so
// power comes out as 0.
TEST(KnifeDataTest, KnifeWithoutLevelsIsInvalidAndReadsAsEmpty) {
    engine::CaptureLogSink log;
    auto knife = MakeKnife("Empty", 0, ResourceType::Kabar);
    EXPECT_FALSE(knife->IsValid());
    EXPECT_EQ(knife->MaxLevel(), 0);
    EXPECT_EQ(knife->CurrentLevelData().hp, 0);
    EXPECT_EQ(knife->CalculatePower(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "KnifeData 'Empty' has no level records"));
}

TEST(KnifeDataTest, CalculatePowerWithoutSkills) {
    auto knife = MakeKnife("Kabar", 1, ResourceType::Kabar);
    // The record is reset so that only the stats set below enter the result.
    knife->levelData[0] = {};
    knife->levelData[0].hp = 100;
    knife->levelData[0].damage = 10;
    knife->levelData[0].dodgeProbability = 0.1f;
    knife->levelData[0].critHitProbability = 0.2f;
    knife->levelData[0].critHitPower = 1.5f;
    // 100 * 10 * 3 = 3000, times 1 + 0.1 for dodging and 1 + 0.2 * 1.5 for critical hits: 3000 *
    // 1.1 * 1.3 = 4290.
    EXPECT_EQ(knife->CalculatePower(), 4290);
}

TEST(KnifeDataTest, CalculatePowerAppliesOnlyOpenSkills) {
    auto knife = MakeKnife("Kabar", 3, ResourceType::Kabar);
    for (auto& l : knife->levelData) {
        l.hp = 100;
        l.damage = 10;
    }
    BaseBuffsSkill open, closed;
    open.addHealth = 20;
    closed.damageBuff = 1;
    // The number beside each skill is the knife level that opens it. The skills are local objects
    // and the knife only refers to them, so they must outlive its use here.
    knife->skills = {{engine::Ref<AbstractScriptableSkill>(&open), 1}, {engine::Ref<AbstractScriptableSkill>(&closed), 2}};
    knife->SetLevel(0);
    EXPECT_EQ(knife->CalculatePower(), 100 * 10 * 3);
    knife->SetLevel(1);
    EXPECT_EQ(knife->CalculatePower(), 120 * 10 * 3);
    knife->SetLevel(2);
    // Both skills are open now, and health is still 120 after the earlier calculation: the power
    // is worked out without leaving skill bonuses behind in the level data.
    EXPECT_EQ(knife->CalculatePower(), 120 * 20 * 3);
}

TEST(KnifeLevelDataTest, RequiredResources) {
    KnifeLevelData level;
    level.requiredResSlot2 = {ResourceType::Wood_1, 3};
    level.requiredResSlot4 = {ResourceType::Wood_1, 9};
    level.upgradePrice = 40;
    // The slots are returned whether or not they are filled, so callers have to allow for empty
    // ones.
    EXPECT_EQ(level.GetAllRequiredResources().size(), 4u);
    // Slots 2 and 4 both ask for this resource; the first match is returned, not the sum of 12.
    EXPECT_EQ(level.GetRequiredResourceValue(ResourceType::Wood_1), (ResourceValue{ResourceType::Wood_1, 3}));
    // A resource that no slot asks for gives None with 0, not an error.
    EXPECT_EQ(level.GetRequiredResourceValue(ResourceType::Metall_1), (ResourceValue{ResourceType::None, 0}));
    EXPECT_EQ(level.UpgradePrice(), (ResourceValue{ResourceType::Coin, 40}));
}

// A catalogue of three knives, the second owned from the start, with a wallet.
class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        knives.push_back(MakeKnife("Kitchen", 3, ResourceType::KitchenKnife));
        knives.push_back(MakeKnife("Axe", 4, ResourceType::Axe));
        knives.push_back(MakeKnife("Machete", 2, ResourceType::Machete));
        // The starting ownership is set on the data before OnLoaded runs, so that it is there when
        // loading finishes.
        knives[1]->isUnlocked = true;
        for (auto& k : knives) {
            k->OnLoaded();
            storage.knivesData.emplace_back(k.get());
        }
        storage.resources = &wallet;
    }
    // Declared first and so destroyed last: the storage refers to these knives and to the wallet
    // but owns neither.
    std::vector<std::unique_ptr<KnifeData>> knives;
    ResourcesStorage wallet;
    KnivesStorage storage;
};

TEST_F(CatalogueTest, CurrentKnifeFallsBackToTheFirst) {
    // Nothing has been chosen yet, so the first knife stands in, even though it is locked.
    EXPECT_EQ(storage.CurrentKnifeData(), knives[0].get());
    storage.SetCurrentKnifeData(knives[2].get());
    EXPECT_EQ(storage.CurrentKnifeData(), knives[2].get());
}

TEST_F(CatalogueTest, SaveWritesUnlockedKnivesAndTheFirstAsLastKnife) {
    knives[1]->SetLevel(2);
    knives[1]->SetViewed(true);
    KnivesStorageSaveData save = storage.Save();
    // The fallback is written out as if it had been chosen, so lastKnife can name a knife that is
    // missing from the list of unlocked ones.
    EXPECT_EQ(save.lastKnife, "Kitchen");
    ASSERT_EQ(save.knivesSaveData.size(), 1u);
    EXPECT_EQ(save.knivesSaveData[0].name, "Axe");
    EXPECT_EQ(save.knivesSaveData[0].lvl, 2);
    EXPECT_TRUE(save.knivesSaveData[0].isViewed);
}

TEST_F(CatalogueTest, LoadUnlocksClampsAndChoosesTheLastKnife) {
    // Machete has two levels, so the saved 7 is cut to 1 and raised once with that value. "Gone"
    // matches no knife and is passed over.
    KnivesStorageSaveData save{"Machete", {{"Machete", 7, true}, {"Gone", 1, false}}};
    std::vector<int> raised;
    knives[2]->LevelChanged.Subscribe([&](int l) { raised.push_back(l); });
    storage.Load(&save);
    EXPECT_TRUE(knives[2]->IsUnlocked());
    EXPECT_EQ(knives[2]->Level(), 1);
    EXPECT_EQ(raised, (std::vector<int>{1}));
    EXPECT_TRUE(knives[2]->IsViewed());
    EXPECT_TRUE(knives[1]->IsUnlocked());  // owned from the start, not in the save
    EXPECT_EQ(storage.CurrentKnifeData(), knives[2].get());
}

TEST_F(CatalogueTest, LoadOfAnUnknownLastKnifeFallsBackToTheFirst) {
    // Choosing Axe first shows that an unknown name actively resets the choice to the first knife,
    // whereas the null save further down leaves the choice as it was.
    storage.SetCurrentKnifeData(knives[1].get());
    KnivesStorageSaveData save{"Removed", {}};
    storage.Load(&save);
    EXPECT_EQ(storage.CurrentKnifeData(), knives[0].get());
    storage.SetCurrentKnifeData(knives[1].get());
    storage.Load(nullptr);
    EXPECT_EQ(storage.CurrentKnifeData(), knives[1].get());
}

TEST_F(CatalogueTest, SaveReadsBackThroughLoad) {
    knives[0]->SetUnlocked(true);
    knives[0]->SetLevel(1);
    storage.SetCurrentKnifeData(knives[1].get());
    KnivesStorageSaveData save = storage.Save();
    // The state is changed after saving, so the expectations hold only if Load really brings it
    // back.
    knives[0]->SetUnlocked(false);
    knives[0]->SetLevel(0);
    storage.SetCurrentKnifeData(knives[2].get());
    storage.Load(&save);
    EXPECT_TRUE(knives[0]->IsUnlocked());
    EXPECT_EQ(knives[0]->Level(), 1);
    EXPECT_EQ(storage.CurrentKnifeData(), knives[1].get());
}

TEST_F(CatalogueTest, UnlockCountsAndMaxLevels) {
    EXPECT_EQ(storage.GetUnlockedKnivesCount(), 1);
    EXPECT_FALSE(storage.IsAllKnivesUnlocked());
    for (auto& k : knives) {
        k->SetUnlocked(true);
        // The highest level differs between the knives, so each is compared with its own maximum.
        k->SetLevel(k->MaxLevel());
    }
    EXPECT_TRUE(storage.IsAllKnivesUnlocked());
    EXPECT_TRUE(storage.IsAllKnivesHaveMaxLevel());
    // One knife below its maximum is enough to make the answer false.
    knives[0]->SetLevel(0);
    EXPECT_FALSE(storage.IsAllKnivesHaveMaxLevel());
}

TEST_F(CatalogueTest, HaveKnivesToUnlockListsOnlyLockedKnivesWithTokens) {
    std::vector<KnifeData*> out;
    // With an empty wallet no locked knife can be paid for, so the answer is false.
    EXPECT_FALSE(storage.HaveKnivesToUnlock(out));
    wallet.Set(ResourceType::Axe, 1);      // Axe is owned already
    wallet.Set(ResourceType::Machete, 1);
    EXPECT_TRUE(storage.HaveKnivesToUnlock(out));
    // Axe has its token but is already owned, and Kitchen is locked but has no token; only Machete
    // meets both conditions.
    EXPECT_EQ(out, (std::vector<KnifeData*>{knives[2].get()}));
}

TEST_F(CatalogueTest, AbleToUpgradeTestsTheNextLevelsMergedSlots) {
    KnifeData& axe = *knives[1];
    // Axe goes to level 1, so its next upgrade is priced by record 2. Two slots ask for 3 of the
    // same wood, 6 together: 5 would cover either slot alone but not both.
    axe.levelData[2].requiredResSlot1 = {ResourceType::Wood_1, 3};
    axe.levelData[2].requiredResSlot3 = {ResourceType::Wood_1, 3};
    axe.SetLevel(1);
    wallet.Set(ResourceType::Wood_1, 5);
    EXPECT_FALSE(storage.AbleToUpgrade(axe));
    wallet.Set(ResourceType::Wood_1, 6);
    EXPECT_TRUE(storage.AbleToUpgrade(axe));
    // Level 3 is the last of four, so there is no next record to pay for, however full the wallet
    // is.
    axe.SetLevel(3);
    wallet.Set(ResourceType::Wood_1, 1000);
    EXPECT_FALSE(storage.AbleToUpgrade(axe));
}

TEST_F(CatalogueTest, FindKnifeDataIsExact) {
    EXPECT_EQ(storage.FindKnifeData("Axe"), knives[1].get());
    // Names match with case, unlike the keys of the localization table.
    EXPECT_EQ(storage.FindKnifeData("axe"), nullptr);
}

}  // namespace
