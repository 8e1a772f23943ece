#pragma once
// Every level set in road-map order, the current one, and the levels record of the save.
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/runtime/Component.h"
#include "game/core/IDIContainerCallbackReceiver.h"
#include "game/progression/data/LevelsData.h"

class PersistanceManager;

class LevelsManager : public engine::Behaviour, public IDIContainerCallbackReceiver {
public:
    std::vector<engine::Ref<LevelsData>> levelsDataSet;  // road-map order; at least one set
    engine::Event<LevelsData*> CurrentLevelsSetChanged;  // on every write, also of the same set

    // The first set becomes current, silently, when none is.
    LevelsData* CurrentLevelsSet();
    void SetCurrentLevelsSet(LevelsData* set);

    LevelsData* GetLevelsDataSet(std::string_view setName, int& index) const;
    LevelsData* GetNextLevelsSet();
    LevelsData* GetPrevLevelsSet();
    // The first set holding the id; each set asked before it logs its not-found warning.
    LevelData* FindLevelData(std::string_view id, int& index);
    LevelData* FindFirstLevelDataByMasterScene(std::string_view sceneName);
    // Levels before the first uncompleted one, summed over the sets.
    int GetCompletedCount() const;
    // Global index of the current set's last chosen level; -1 without one.
    int GetLastLavelIndex();
    // Position across all sets laid end to end; -1 for null or a level in no set.
    int GetLevelIndex(const LevelData* levelData) const;
    void CompleteAll();

    // The sets' records, then those of sets the game does not have, carried over unchanged.
    LevelsStorageSaveData Save();
    // A set or current set the game does not have is logged, and its record is kept for Save.
    void Load(const LevelsStorageSaveData* saveData);
    // Hands the persistence manager this service's part of the save; done at set-up.
    void AddSavePart(PersistanceManager& persistance);
    void DIContainerSetupDone() override;

    static void Reflect(engine::TypeBuilder<LevelsManager>& t);

private:
    LevelsData* SetAtOffset(int offset);

    engine::Ref<LevelsData> m_currentLevelsSet;
    // Records of sets this build does not have (a later version's, a removed one's).
    std::vector<LevelsSetSaveData> m_unknownSets;
};
