/*
 * Checks a manager that is given two small level sets: which set is current, how levels are
 * counted and indexed across sets, how lookups report a miss, and how the save record goes out and
 * comes back. The fixture builds both sets and the manager anew for a test and records the sets
 * raised by the change event in a list. Tests then act on the manager or on a set and compare
 * results by address, so a lookup has to return the set's own object and not an equal copy.
 * Messages are read from the captured log.
 */
#include "game/progression/economy/LevelsManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/GameObject.h"
#include "tests/support/TestWorld.h"

namespace {

// Set A = [done, done, not done, done] and set B = [done, not done] on a manager in the scene.
class LevelsManagerTest : public testing_support::TestWorld {
protected:
    // The handler is subscribed last and appends to changes, so a test that makes a set current
    // while preparing has to clear the list before it checks for events.
    void SetUp() override {
        TestWorld::SetUp();
        a = MakeSet("A", {true, true, false, true});
        b = MakeSet("B", {true, false});
        manager = engine::GameObject::Create("Levels")->AddComponent<LevelsManager>();
        manager->levelsDataSet = {a.get(), b.get()};
        manager->CurrentLevelsSetChanged.Subscribe([this](LevelsData* s) { changes.push_back(s); });
    }
    // The length of done gives the number of levels, and ids count from zero: "B1" is the second
    // level of B and its master scene is "SceneB1".
    static std::unique_ptr<LevelsData> MakeSet(const std::string& name, const std::vector<bool>& done) {
        auto set = std::make_unique<LevelsData>();
        set->SetName(name);
        for (size_t i = 0; i < done.size(); ++i) {
            LevelData level;
            level.id = name + std::to_string(i);
            level.masterLevel = "Scene" + name + std::to_string(i);
            level.isCompleted = done[i];
            set->data.push_back(level);
        }
        return set;
    }
    // The fixture owns the sets and hands the manager raw pointers, so both must stay alive as
    // long as a test uses the manager.
    std::unique_ptr<LevelsData> a, b;
    LevelsManager* manager = nullptr;
    std::vector<LevelsData*> changes;
};

TEST_F(LevelsManagerTest, FirstReadMakesTheFirstSetCurrentSilently) {
    // No set has been chosen yet; the read itself falls back to the first in the list, and this
    // choice raises no event.
    EXPECT_EQ(manager->CurrentLevelsSet(), a.get());
    EXPECT_TRUE(changes.empty());
    manager->SetCurrentLevelsSet(a.get());
    EXPECT_EQ(changes, (std::vector<LevelsData*>{a.get()}));  // also for the same set
}

TEST_F(LevelsManagerTest, NextAndPreviousClampAtTheEnds) {
    EXPECT_EQ(manager->GetPrevLevelsSet(), a.get());
    EXPECT_EQ(manager->GetNextLevelsSet(), b.get());
    manager->SetCurrentLevelsSet(b.get());
    // B is the last set, so the next one is B itself and not a wrap to A.
    EXPECT_EQ(manager->GetNextLevelsSet(), b.get());
    EXPECT_EQ(manager->GetPrevLevelsSet(), a.get());
    // A current set that is not in the list has no position, and the next set is then the first
    // one.
    LevelsData stranger;
    manager->SetCurrentLevelsSet(&stranger);
    EXPECT_EQ(manager->GetNextLevelsSet(), a.get());
}

// A counts 2, since its third level is open and the completed fourth is not reached; B counts 1.
// Counting the flags alone would give 4.
TEST_F(LevelsManagerTest, CompletedCountStopsAtEachSetsFirstGap) { EXPECT_EQ(manager->GetCompletedCount(), 3); }

TEST_F(LevelsManagerTest, GlobalIndexLaysSetsEndToEnd) {
    // A has four levels, numbered 0 to 3, so the first level of B is 4.
    EXPECT_EQ(manager->GetLevelIndex(&b->data[0]), 4);
    EXPECT_EQ(manager->GetLevelIndex(&a->data[2]), 2);
    EXPECT_EQ(manager->GetLevelIndex(nullptr), -1);
    LevelData stranger;
    EXPECT_EQ(manager->GetLevelIndex(&stranger), -1);
    // No level has been recorded as played last, which reads as -1.
    EXPECT_EQ(manager->GetLastLavelIndex(), -1);
    manager->SetCurrentLevelsSet(b.get());
    b->SetLastLevel(&b->data[1]);
    // Four levels of A plus position 1 in B gives 5.
    EXPECT_EQ(manager->GetLastLavelIndex(), 5);
}

TEST_F(LevelsManagerTest, FindLevelDataAsksSetsInOrderAndLogsEachMiss) {
    int index = -1;
    EXPECT_EQ(manager->FindLevelData("B1", index), &b->data[1]);
    // The index is the position within the set that has the level, not the global one, which would
    // be 5.
    EXPECT_EQ(index, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Level 'B1' not found in levels list!"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);  // only set A missed it
    EXPECT_EQ(manager->FindLevelData("Z", index), nullptr);
    // A miss writes -1 over the index left by the earlier hit.
    EXPECT_EQ(index, -1);
    EXPECT_EQ(manager->FindFirstLevelDataByMasterScene("SceneA3"), &a->data[3]);
    EXPECT_EQ(manager->FindFirstLevelDataByMasterScene("SceneZ"), nullptr);
    EXPECT_TRUE(log.Contains("Level 'SceneZ' not found in levels list!"));
}

TEST_F(LevelsManagerTest, GetLevelsDataSetByExactName) {
    int index = -1;
    EXPECT_EQ(manager->GetLevelsDataSet("B", index), b.get());
    EXPECT_EQ(index, 1);
    // Names are compared with their case, so "b" finds nothing and the index goes back to -1.
    EXPECT_EQ(manager->GetLevelsDataSet("b", index), nullptr);
    EXPECT_EQ(index, -1);
}

TEST_F(LevelsManagerTest, SaveHasOneEntryPerSetAndTheCurrentSet) {
    LevelsStorageSaveData save = manager->Save();
    // Nothing was made current before the save, so the default first set is named.
    EXPECT_EQ(save.currentLevelsSet, "A");
    ASSERT_EQ(save.levelsSetSaveData.size(), 2u);
    EXPECT_EQ(save.levelsSetSaveData[0].id, "A");
    // Completed levels are what gets an entry: A0, A1 and A3, the last one included although it
    // lies behind the gap.
    EXPECT_EQ(save.levelsSetSaveData[0].levelsSaveData.size(), 3u);
    EXPECT_EQ(save.levelsSetSaveData[1].levelsSaveData[0].id, "B0");
}

TEST_F(LevelsManagerTest, LoadRestoresCompletionAndTheCurrentSet) {
    // The record names "Gone", which the manager lacks, ahead of B, so B is only restored if the
    // unknown entry does not end the loading.
    LevelsStorageSaveData save{"B", {{"Gone", {{"X"}}}, {"B", {{"B1"}}}}};
    manager->Load(&save);
    EXPECT_TRUE(b->data[1].isCompleted);
    EXPECT_EQ(manager->CurrentLevelsSet(), b.get());
    EXPECT_EQ(changes, (std::vector<LevelsData*>{b.get()}));
}

TEST_F(LevelsManagerTest, LoadOfAMissingCurrentSetKeepsItAndRaisesNothing) {
    manager->SetCurrentLevelsSet(b.get());
    // Choosing B raised an event of its own, which must not count against the loads below.
    changes.clear();
    LevelsStorageSaveData save{"Removed", {}};
    manager->Load(&save);
    manager->Load(nullptr);
    EXPECT_EQ(manager->CurrentLevelsSet(), b.get());
    EXPECT_TRUE(changes.empty());
}

TEST_F(LevelsManagerTest, ASetTheGameDoesNotHaveIsLoggedAndItsRecordIsSavedAgain) {
    // "Future" is unknown both as a set record and as the current set, and the two uses are logged
    // as separate errors.
    LevelsStorageSaveData save{"Future", {{"Future", {{"F1"}, {"F2"}}}, {"B", {{"B1"}}}}};
    manager->Load(&save);
    EXPECT_TRUE(b->data[1].isCompleted) << "the rest of the record applies";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "levels.levelsSetSaveData names the level set 'Future'"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "levels.currentLevelsSet names the level set 'Future'"));
    LevelsStorageSaveData again = manager->Save();
    // Two entries for the manager's own sets plus the carried one make three. The unknown record
    // comes after them, with its level ids in their old order.
    ASSERT_EQ(again.levelsSetSaveData.size(), 3u);
    EXPECT_EQ(again.levelsSetSaveData[2].id, "Future");
    ASSERT_EQ(again.levelsSetSaveData[2].levelsSaveData.size(), 2u);
    EXPECT_EQ(again.levelsSetSaveData[2].levelsSaveData[1].id, "F2");
}

TEST_F(LevelsManagerTest, CompleteAllMarksEverySet) {
    manager->CompleteAll();
    // With no gap left, the four levels of A and the two of B all count.
    EXPECT_EQ(manager->GetCompletedCount(), 6);
}

}  // namespace
