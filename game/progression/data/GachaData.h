#pragma once
// A gacha: a pull that yields knife unlock tokens, for a price or for a rewarded advertisement.
#include <vector>

#include "engine/render/Texture.h"
#include "game/core/ScriptableResource.h"
#include "game/progression/data/RechargableRewardData.h"
#include "game/progression/data/ResourceValue.h"

class GachaData : public RechargableRewardData {
public:
    ResourceValue price;
    bool ads = false;               // paid with an advertisement instead of the price
    std::vector<int> dropTemplate;  // tokens per slot
    int duplicatesThreshold = 0;    // valid knives owned before owned knives' tokens may drop
    engine::Ref<engine::Texture> icon;
    engine::Ref<ScriptableResource> modelResource;  // the 3-D model the screens show

    int DropTotalCount() const;

    static void Reflect(engine::TypeBuilder<GachaData>& t);
};

// The result of a pull: one entry per slot of the gacha's drop template.
struct GachaDropData {
    engine::Ref<GachaData> gacha;
    std::vector<ResourceValue> drop;
};
