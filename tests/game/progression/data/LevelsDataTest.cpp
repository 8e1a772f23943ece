/*
 * Checks a set of levels kept in play order: finding the next one to play, deciding which are
 * unlocked, looking levels up, and saving and loading completion. MakeSetOf builds a set with
 * chosen levels already completed. Progress lives in each record's isCompleted flag, and the
 * unlock rule, Save and Load all work from it. Lookups return pointers into the set's own vector,
 * so they are compared by address.
 */
#include "game/progression/data/LevelsData.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

#include "engine/core/Log.h"

namespace {

// A set named "Jungle" of n levels "L0".."Ln-1" played in scenes "S0".."Sn-1".
std::unique_ptr<LevelsData> MakeSetOf(int n, std::vector<int> completed = {}) {
    auto set = std::make_unique<LevelsData>();
    set->SetName("Jungle");
    for (int i = 0; i < n; ++i) {
        LevelData level;
        level.id = "L" + std::to_string(i);
        level.masterLevel = "S" + std::to_string(i);
        set->data.push_back(level);
    }
    // The completed indices must be below n, as they are used unchecked.
    for (int i : completed) set->data[static_cast<size_t>(i)].isCompleted = true;
    return set;
}

TEST(LevelDataTest, DefaultsOfANewRecord) {
    LevelData level;
    EXPECT_EQ(level.chunksCount, 3);
    EXPECT_TRUE(level.revivable);
    EXPECT_EQ(level.twoStarsThresh, 0.5f);
    EXPECT_EQ(level.threeStarsThresh, 1.0f);
}

TEST(LevelDataTest, HaveResourceSkipsEmptyEntries) {
    LevelData level;
    // The first Coin entry has amount 0 and must not end the search; the count comes from the
    // second.
    level.resources = {{ResourceType::Coin, 0}, {ResourceType::Coin, 3}};
    int count = -1;
    EXPECT_TRUE(level.HaveResource(ResourceType::Coin, count));
    EXPECT_EQ(count, 3);
    // A miss also writes the count, setting it to 0 instead of leaving the 3 from the earlier
    // call.
    EXPECT_FALSE(level.HaveResource(ResourceType::Gem, count));
    EXPECT_EQ(count, 0);
}

// (completed levels, clampToLast) -> expected index of FindFirstUncompleted.
TEST(LevelsDataTest, FindFirstUncompleted) {
    // Clamping matters only once all levels are complete: five completed give -1 without it and
    // the last index, 4, with it. A gap counts as uncompleted, so {0, 1, 3} gives 2.
    const std::vector<std::tuple<std::vector<int>, bool, int>> cases{
        {{0, 1}, false, 2},          {{0, 1, 2, 3, 4}, false, -1}, {{0, 1, 2, 3, 4}, true, 4},
        {{0, 1, 2, 3}, true, 4},     {{0, 1, 3}, true, 2},         {{}, false, 0},
    };
    for (const auto& [completed, clamp, expected] : cases) {
        auto setOwned = MakeSetOf(5, completed);
    LevelsData& set = *setOwned;
        // 99 is never a valid answer, so a call that failed to write the index would be noticed.
        int index = 99;
        LevelData* found = set.FindFirstUncompleted(index, clamp);
        EXPECT_EQ(index, expected);
        EXPECT_EQ(found, expected < 0 ? nullptr : &set.data[static_cast<size_t>(expected)]);
    }
    auto emptyOwned = MakeSetOf(0);
    LevelsData& empty = *emptyOwned;
    int index = 0;
    // Clamping cannot help an empty set, as there is no last level to return.
    EXPECT_EQ(empty.FindFirstUncompleted(index, true), nullptr);
    EXPECT_EQ(index, -1);
}

TEST(LevelsDataTest, UnlockRuleClampsTheIndex) {
    auto setOwned = MakeSetOf(5, {0, 1});
    LevelsData& set = *setOwned;
    // Levels 0 and 1 are done, so 2 is the next to play and the last one open. -1 is treated as 0
    // and 99 as 4, which is still locked.
    const std::vector<std::pair<int, bool>> cases{{-1, true}, {0, true}, {2, true}, {3, false}, {99, false}};
    for (auto [index, unlocked] : cases) EXPECT_EQ(set.IsLevelUnlocked(index), unlocked) << index;
    EXPECT_EQ(&set.GetLevelDataByIndex(7), &set.data[4]);
    EXPECT_EQ(&set.GetLevelDataByIndex(-2), &set.data[0]);

    engine::CaptureLogSink log;
    auto empty = MakeSetOf(0);
    // An empty set counts each index as unlocked, while asking for a record logs an error and
    // gives one with an empty id.
    EXPECT_TRUE(empty->IsLevelUnlocked(3));
    EXPECT_TRUE(empty->GetLevelDataByIndex(0).id.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Levels set 'Jungle' has no levels"));
}

TEST(LevelsDataTest, LookupsByIdAndSceneLogTheMiss) {
    engine::CaptureLogSink log;
    auto setOwned = MakeSetOf(3);
    LevelsData& set = *setOwned;
    int index = -5;
    EXPECT_EQ(set.FindLevelData("L2", index), &set.data[2]);
    EXPECT_EQ(index, 2);
    // Ids are matched with case, so "l2" is a miss, which resets the index to -1 and logs a
    // warning.
    EXPECT_EQ(set.FindLevelData("l2", index), nullptr);
    EXPECT_EQ(index, -1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Level 'l2' not found in levels list!"));
    EXPECT_EQ(set.FindFirstLevelDataByMasterScene("S1"), &set.data[1]);
    EXPECT_EQ(set.FindFirstLevelDataByMasterScene("Nope"), nullptr);
    EXPECT_TRUE(log.Contains("Level 'Nope' not found in levels list!"));
    // The string form of Contains takes a scene name, not a level id.
    EXPECT_TRUE(set.Contains("S0"));
    EXPECT_FALSE(set.Contains("s0"));
    // The record form tests whether the object belongs to this set, by identity; an outside record
    // gives false and index -1.
    LevelData stranger;
    EXPECT_FALSE(set.Contains(&stranger));
    EXPECT_EQ(set.GetLevelDataIndex(&stranger), -1);
}

TEST(LevelsDataTest, AllCompleted) {
    // With no levels there is none left uncompleted, so an empty set counts as completed.
    EXPECT_TRUE(MakeSetOf(0)->IsAllLevelsCompleted());
    auto setOwned = MakeSetOf(3, {0, 2});
    LevelsData& set = *setOwned;
    EXPECT_FALSE(set.IsAllLevelsCompleted());
    set.CompleteAll();
    EXPECT_TRUE(set.IsAllLevelsCompleted());
}

TEST(LevelsDataTest, SaveListsCompletedLevelsInPlayOrder) {
    // The levels are completed in the order 3, 1, yet the save lists L1 first because it follows
    // the vector.
    auto setOwned = MakeSetOf(4, {3, 1});
    LevelsData& set = *setOwned;
    LevelsSetSaveData save = set.Save();
    EXPECT_EQ(save.id, "Jungle");
    ASSERT_EQ(save.levelsSaveData.size(), 2u);
    EXPECT_EQ(save.levelsSaveData[0].id, "L1");
    EXPECT_EQ(save.levelsSaveData[1].id, "L3");
    EXPECT_TRUE(MakeSetOf(2)->Save().levelsSaveData.empty());
}

TEST(LevelsDataTest, LoadCompletesSavedLevelsAndSkipsRemovedOnes) {
    engine::CaptureLogSink log;
    auto setOwned = MakeSetOf(4, {0});
    LevelsData& set = *setOwned;
    // The save names a level the set no longer has. It must be logged and passed over without
    // stopping the load, so L3 after it is still completed.
    LevelsSetSaveData save{"Jungle", {{"L2"}, {"Removed"}, {"L3"}}};
    set.Load(&save);
    EXPECT_TRUE(set.data[0].isCompleted);  // loading never clears
    EXPECT_FALSE(set.data[1].isCompleted);
    EXPECT_TRUE(set.data[2].isCompleted);
    EXPECT_TRUE(set.data[3].isCompleted);
    EXPECT_TRUE(log.Contains("Level 'Removed' not found in levels list!"));
    // A null save is accepted and ignored.
    set.Load(nullptr);
}

TEST(LevelsDataTest, LoadedAssetCopiesItsLocationToTheLevels) {
    auto setOwned = MakeSetOf(2);
    LevelsData& set = *setOwned;
    set.locationType = LevelLocationType::Mines;
    // The location is set once on the set, and OnLoaded hands it down to the level records, so it
    // has to run before they are read.
    set.OnLoaded();
    EXPECT_EQ(set.data[1].LocationType, LevelLocationType::Mines);
}

}  // namespace
