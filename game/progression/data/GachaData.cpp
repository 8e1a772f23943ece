/*
 * Registers the gacha's fields on top of those of its rechargeable base and totals its drop
 * template.
 */
#include "game/progression/data/GachaData.h"

#include <numeric>

REFLECT_TYPE(GachaData);

void GachaData::Reflect(engine::TypeBuilder<GachaData>& t) {
    t.Base<RechargableRewardData>()
        .Field("price", &GachaData::price)
        .Field("ads", &GachaData::ads)
        .Field("dropTemplate", &GachaData::dropTemplate)
        .Field("duplicatesThreshold", &GachaData::duplicatesThreshold)
        .Field("icon", &GachaData::icon)
        .Field("modelResource", &GachaData::modelResource);
}

// Adds up tokens, not slots: a template of 5, 3 and 2 gives 10, an empty one 0.
int GachaData::DropTotalCount() const {
    return std::accumulate(dropTemplate.begin(), dropTemplate.end(), 0);
}
