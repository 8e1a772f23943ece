#pragma once
// The saved last use of a timed offer or gacha, and the store's and gacha's save records.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Reflection.h"

struct RechargableRewardSaveData {
    std::string name;        // the offer asset's name
    double lastUseTime = 0;  // seconds since 0001-01-01 UTC, with fraction

    static void Reflect(engine::TypeBuilder<RechargableRewardSaveData>& t) {
        t.Field("name", &RechargableRewardSaveData::name).Field("lastUseTime", &RechargableRewardSaveData::lastUseTime);
    }
};

struct StoreSaveData {
    int32_t purchases = 0;
    std::vector<RechargableRewardSaveData> rechargablePurchases;

    static void Reflect(engine::TypeBuilder<StoreSaveData>& t) {
        t.Field("purchases", &StoreSaveData::purchases).Field("rechargablePurchases", &StoreSaveData::rechargablePurchases);
    }
};

struct GachaManagerSaveData {
    std::vector<RechargableRewardSaveData> gachasSaveData;

    static void Reflect(engine::TypeBuilder<GachaManagerSaveData>& t) {
        t.Field("gachasSaveData", &GachaManagerSaveData::gachasSaveData);
    }
};
