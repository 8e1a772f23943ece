#pragma once
// The knife catalogue's part of the save.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Reflection.h"

struct KnifeSaveData {
    std::string name;  // knife asset name
    uint8_t lvl = 0;
    bool isViewed = false;

    static void Reflect(engine::TypeBuilder<KnifeSaveData>& t) {
        t.Field("name", &KnifeSaveData::name).Field("lvl", &KnifeSaveData::lvl).Field("isViewed", &KnifeSaveData::isViewed);
    }
};

struct KnivesStorageSaveData {
    std::string lastKnife;  // the chosen knife; empty when there is none
    std::vector<KnifeSaveData> knivesSaveData;  // unlocked knives only

    static void Reflect(engine::TypeBuilder<KnivesStorageSaveData>& t) {
        t.Field("lastKnife", &KnivesStorageSaveData::lastKnife)
            .Field("knivesSaveData", &KnivesStorageSaveData::knivesSaveData);
    }
};
