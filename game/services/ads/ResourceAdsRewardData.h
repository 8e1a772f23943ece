#pragma once
// A free-resource offer: one rewarded advertisement pays `reward`, then the offer recharges.
#include <vector>

#include "engine/render/Texture.h"
#include "game/core/ScriptablePrefab.h"
#include "game/progression/data/RechargableRewardData.h"
#include "game/progression/data/ResourceValue.h"

class ResourceAdsRewardData : public RechargableRewardData {
public:
    ResourceValue reward;                         // what one view pays
    engine::Ref<engine::Texture> icon;            // the offer tile's picture
    engine::Ref<ScriptablePrefab> modelResource;  // the pooled model shown for the offer

    static void Reflect(engine::TypeBuilder<ResourceAdsRewardData>& t);
};

// What a watched free-resource offer paid: exactly its one reward.
struct AdsResourceRewardDropData {
    engine::Ref<ResourceAdsRewardData> data;
    std::vector<ResourceValue> drop;

    AdsResourceRewardDropData() = default;
    explicit AdsResourceRewardDropData(ResourceAdsRewardData* offer);
};
