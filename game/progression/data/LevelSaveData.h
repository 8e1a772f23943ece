#pragma once
// The levels' part of the save: completed levels per set, and the current set.
#include <string>
#include <vector>

#include "engine/core/Reflection.h"

struct LevelSaveData {
    std::string id;  // a completed level's id

    static void Reflect(engine::TypeBuilder<LevelSaveData>& t) { t.Field("id", &LevelSaveData::id); }
};

struct LevelsSetSaveData {
    std::string id;  // the set asset's name
    std::vector<LevelSaveData> levelsSaveData;

    static void Reflect(engine::TypeBuilder<LevelsSetSaveData>& t) {
        t.Field("id", &LevelsSetSaveData::id).Field("levelsSaveData", &LevelsSetSaveData::levelsSaveData);
    }
};

struct LevelsStorageSaveData {
    std::string currentLevelsSet;  // asset name of the current set
    std::vector<LevelsSetSaveData> levelsSetSaveData;

    static void Reflect(engine::TypeBuilder<LevelsStorageSaveData>& t) {
        t.Field("currentLevelsSet", &LevelsStorageSaveData::currentLevelsSet)
            .Field("levelsSetSaveData", &LevelsStorageSaveData::levelsSetSaveData);
    }
};
