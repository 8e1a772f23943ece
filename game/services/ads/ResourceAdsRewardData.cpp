/*
 * Registers an offer's fields for reflection on top of its base's, and builds the payout record
 * from an offer.
 */
#include "game/services/ads/ResourceAdsRewardData.h"

REFLECT_TYPE(ResourceAdsRewardData);

void ResourceAdsRewardData::Reflect(engine::TypeBuilder<ResourceAdsRewardData>& t) {
    t.Base<RechargableRewardData>()
        .Field("reward", &ResourceAdsRewardData::reward)
        .Field("icon", &ResourceAdsRewardData::icon)
        .Field("modelResource", &ResourceAdsRewardData::modelResource);
}

AdsResourceRewardDropData::AdsResourceRewardDropData(ResourceAdsRewardData* offer) : data(offer) {
    // A null offer leaves the drop list empty.
    if (offer) drop.push_back(offer->reward);
}
