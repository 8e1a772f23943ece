/*
 * Finds levels within one set, decides which are open, and turns completion into save records and
 * back. Completion lives in the isCompleted flag of the levels in `data`; unlocking, progress
 * search and saving all read it. Lookups hand out pointers into `data`, so they hold only while
 * that vector is not resized.
 */
#include "game/progression/data/LevelsData.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

REFLECT_TYPE(LevelsData);

void LevelsData::Reflect(engine::TypeBuilder<LevelsData>& t) {
    t.Base<engine::ScriptableObject>()
        .Field("roadMapLevel", &LevelsData::roadMapLevel)
        .Field("uiColor", &LevelsData::uiColor)
        .Field("uiBackground", &LevelsData::uiBackground)
        .Field("locationType", &LevelsData::locationType)
        .Field("data", &LevelsData::data);
}

namespace {

void LogNotFound(std::string_view what) {
    engine::Log::Warning("Level '" + std::string(what) + "' not found in levels list!");
}

// With 3 levels, index 5 becomes 2 and -1 becomes 0. The outer max keeps the upper bound at 0 for
// an empty set, since std::clamp needs a bound no lower than the first.
int Clamp(int index, size_t count) { return std::clamp(index, 0, std::max(static_cast<int>(count) - 1, 0)); }

}  // namespace

void LevelsData::OnLoaded() {
    for (auto& level : data) level.LocationType = locationType;
}

LevelData* LevelsData::FindFirstUncompleted(int& index, bool clampToLast) {
    for (size_t i = 0; i < data.size(); ++i) {
        bool last = i + 1 == data.size();
        // With three completed levels, clampToLast gives the last one at index 2; without it the
        // loop runs out and the result is null and -1.
        if (!data[i].isCompleted || (clampToLast && last)) {
            index = static_cast<int>(i);
            return &data[i];
        }
    }
    index = -1;
    return nullptr;
}

int LevelsData::GetLevelDataIndex(const LevelData* level) const {
    for (size_t i = 0; i < data.size(); ++i)
        if (&data[i] == level) return static_cast<int>(i);
    return -1;
}

LevelData& LevelsData::GetLevelDataByIndex(int index) {
    if (data.empty()) {
        static LevelData blank;
        // The blank record is shared between calls and reset here, so what one caller wrote into
        // it does not reach the next.
        blank = LevelData{};
        engine::Log::Error("Levels set '" + name() + "' has no levels");
        return blank;
    }
    return data[static_cast<size_t>(Clamp(index, data.size()))];
}

bool LevelsData::IsLevelUnlocked(int index) const {
    int i = Clamp(index, data.size());
    // The first level is open from the start, and a later one opens when the level before it is
    // completed: index 2 needs level 1. An index past the end is judged as the last level.
    return i == 0 || data.at(static_cast<size_t>(i - 1)).isCompleted;
}

bool LevelsData::IsAllLevelsCompleted() const {
    // An empty set counts as completed, as all_of is true for no elements.
    return std::all_of(data.begin(), data.end(), [](const LevelData& l) { return l.isCompleted; });
}

LevelData* LevelsData::FindLevelData(std::string_view id, int& index) {
    for (size_t i = 0; i < data.size(); ++i) {
        if (data[i].id == id) {
            index = static_cast<int>(i);
            return &data[i];
        }
    }
    LogNotFound(id);
    index = -1;
    return nullptr;
}

LevelData* LevelsData::FindFirstLevelDataByMasterScene(std::string_view sceneName) {
    for (auto& level : data)
        if (level.masterLevel == sceneName) return &level;
    LogNotFound(sceneName);
    return nullptr;
}

bool LevelsData::Contains(std::string_view sceneName) const {
    return std::any_of(data.begin(), data.end(), [&](const LevelData& l) { return l.masterLevel == sceneName; });
}

bool LevelsData::Contains(const LevelData* level) const { return GetLevelDataIndex(level) >= 0; }

void LevelsData::CompleteAll() {
    for (auto& level : data) level.isCompleted = true;
}

LevelsSetSaveData LevelsData::Save() const {
    LevelsSetSaveData save{name(), {}};
    // Only completed levels are written, so an id's presence in the save is itself the completion
    // mark.
    for (const auto& level : data)
        if (level.isCompleted) save.levelsSaveData.push_back(level.Save());
    return save;
}

void LevelsData::Load(const LevelsSetSaveData* saveData) {
    if (!saveData) return;
    for (const auto& entry : saveData->levelsSaveData) {
        int index = -1;
        // Loading only sets flags and never clears one, so levels completed beforehand stay so. An
        // id no longer in the set logs a warning and is skipped.
        if (LevelData* level = FindLevelData(entry.id, index)) level->isCompleted = true;
    }
}
