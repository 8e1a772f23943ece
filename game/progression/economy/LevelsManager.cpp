/*
 * Treats the list of level sets as one road map: it looks up sets and levels, steps between
 * neighbouring sets, numbers levels across sets and counts progress. Lookups walk the list in
 * order and skip null entries, so the first match wins. The front set becomes current without an
 * event, while SetCurrentLevelsSet raises one. Set-up registers Save and Load with the persistence
 * manager, and records of sets absent from the list pass from Load through m_unknownSets into the
 * next Save.
 */
#include "game/progression/economy/LevelsManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/LogEscape.h"
#include "game/core/DIContainer.h"
#include "game/save/PersistanceManager.h"

REFLECT_TYPE(LevelsManager);
DI_SERVICE(LevelsManager);

void LevelsManager::Reflect(engine::TypeBuilder<LevelsManager>& t) {
    t.Base<engine::Behaviour>().Field("levelsDataSet", &LevelsManager::levelsDataSet);
}

LevelsData* LevelsManager::CurrentLevelsSet() {
    if (!m_currentLevelsSet && !levelsDataSet.empty()) m_currentLevelsSet = levelsDataSet.front();
    return m_currentLevelsSet.get();
}

void LevelsManager::SetCurrentLevelsSet(LevelsData* set) {
    m_currentLevelsSet = set;
    CurrentLevelsSetChanged.Raise(set);
}

LevelsData* LevelsManager::GetLevelsDataSet(std::string_view setName, int& index) const {
    for (size_t i = 0; i < levelsDataSet.size(); ++i) {
        if (levelsDataSet[i] && levelsDataSet[i]->name() == setName) {
            index = static_cast<int>(i);
            return levelsDataSet[i].get();
        }
    }
    index = -1;
    return nullptr;
}

LevelsData* LevelsManager::SetAtOffset(int offset) {
    if (levelsDataSet.empty()) return nullptr;
    LevelsData* current = CurrentLevelsSet();
    int index = -1;
    // The position is found again by name, so a current set that is not in the list leaves index
    // at -1 and the front set is returned.
    if (current) GetLevelsDataSet(current->name(), index);
    if (index < 0) return levelsDataSet.front().get();
    int last = static_cast<int>(levelsDataSet.size()) - 1;
    // Clamping makes the ends stop instead of wrap: with three sets and index 2, offset 1 gives
    // clamp(3, 0, 2) = 2, the last set again. At either end callers get the current set back, not
    // null.
    return levelsDataSet[static_cast<size_t>(std::clamp(index + offset, 0, last))].get();
}

LevelsData* LevelsManager::GetNextLevelsSet() { return SetAtOffset(1); }

LevelsData* LevelsManager::GetPrevLevelsSet() { return SetAtOffset(-1); }

LevelData* LevelsManager::FindLevelData(std::string_view id, int& index) {
    for (const auto& set : levelsDataSet) {
        if (!set) continue;
        // The index is passed on as the set reports it, with no offset for the sets before it;
        // GetLevelIndex gives the global one.
        if (LevelData* level = set->FindLevelData(id, index)) return level;
    }
    index = -1;
    return nullptr;
}

LevelData* LevelsManager::FindFirstLevelDataByMasterScene(std::string_view sceneName) {
    for (const auto& set : levelsDataSet) {
        if (!set) continue;
        if (LevelData* level = set->FindFirstLevelDataByMasterScene(sceneName)) return level;
    }
    return nullptr;
}

int LevelsManager::GetCompletedCount() const {
    int count = 0;
    for (const auto& set : levelsDataSet) {
        if (!set) continue;
        for (const auto& level : set->data) {
            // Leaves only this set, and the next is still counted: completed, completed, open,
            // completed adds 2, and a following set of three completed levels makes 5.
            if (!level.isCompleted) break;
            ++count;
        }
    }
    return count;
}

int LevelsManager::GetLastLavelIndex() {
    LevelsData* current = CurrentLevelsSet();
    if (!current || !current->LastLevel()) return -1;
    return GetLevelIndex(current->LastLevel());
}

int LevelsManager::GetLevelIndex(const LevelData* levelData) const {
    if (!levelData) return -1;
    int offset = 0;
    for (const auto& set : levelsDataSet) {
        if (!set) continue;
        int inSet = set->GetLevelDataIndex(levelData);
        if (inSet >= 0) return offset + inSet;
        // With sets of 10 and 8 levels, position 3 in the second set gives 10 + 3 = 13.
        offset += static_cast<int>(set->data.size());
    }
    return -1;
}

void LevelsManager::CompleteAll() {
    for (const auto& set : levelsDataSet)
        if (set) set->CompleteAll();
}

LevelsStorageSaveData LevelsManager::Save() {
    LevelsStorageSaveData save;
    if (LevelsData* current = CurrentLevelsSet()) save.currentLevelsSet = current->name();
    for (const auto& set : levelsDataSet)
        if (set) save.levelsSetSaveData.push_back(set->Save());
    save.levelsSetSaveData.insert(save.levelsSetSaveData.end(), m_unknownSets.begin(), m_unknownSets.end());
    return save;
}

void LevelsManager::DIContainerSetupDone() {
    if (auto* persistance = DIContainer::Get<PersistanceManager>()) AddSavePart(*persistance);
}

void LevelsManager::AddSavePart(PersistanceManager& persistance) {
    persistance.AddPart(
        SavePart::Levels, this,
        {.save = [this](SaveData& save) { save.levels = Save(); },
         .load = [this](const SaveData& save) { Load(save.levels ? &*save.levels : nullptr); }});
}

void LevelsManager::Load(const LevelsStorageSaveData* saveData) {
    if (!saveData) return;
    // Cleared first, or a second Load would add the same unknown records again and Save would
    // write both.
    m_unknownSets.clear();
    int index = -1;
    for (const auto& entry : saveData->levelsSetSaveData) {
        if (LevelsData* set = GetLevelsDataSet(entry.id, index)) {
            set->Load(&entry);
            continue;
        }
        engine::Log::Error("LevelsManager: the save's levels.levelsSetSaveData names the level set '" +
                           engine::EscapeForLog(entry.id) + "', which the game does not have; its record is kept");
        m_unknownSets.push_back(entry);
    }
    // Comes after the records are loaded, so listeners of the change event see the restored
    // levels.
    if (LevelsData* current = GetLevelsDataSet(saveData->currentLevelsSet, index))
        SetCurrentLevelsSet(current);
    else if (!saveData->currentLevelsSet.empty())
        engine::Log::Error("LevelsManager: the save's levels.currentLevelsSet names the level set '" +
                           engine::EscapeForLog(saveData->currentLevelsSet) +
                           "', which the game does not have; the current set stays");
}
