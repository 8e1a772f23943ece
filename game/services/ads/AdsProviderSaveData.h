#pragma once
// A save record of daily free coins for advertisements. Kept for the record's shape only:
// nothing creates, saves or reads it.
#include <cstdint>

#include "engine/core/Reflection.h"

namespace Brontavel::Ads {

struct AdsProviderSaveData {
    double lastFreeCoinsTime = 0;
    int32_t freeCoinsDayCount = 0;

    static void Reflect(engine::TypeBuilder<AdsProviderSaveData>& t) {
        t.Field("lastFreeCoinsTime", &AdsProviderSaveData::lastFreeCoinsTime)
            .Field("freeCoinsDayCount", &AdsProviderSaveData::freeCoinsDayCount);
    }
};

}  // namespace Brontavel::Ads
