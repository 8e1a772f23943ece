#pragma once
// A gacha: a pull that yields knife unlock tokens, for a price or for a rewarded advertisement.
#include <vector>

#include "game/progression/economy/RechargableRewardData.h"
#include "game/progression/economy/ResourceValue.h"

class GachaData : public RechargableRewardData {
public:
    ResourceValue price;
    bool ads = false;                // paid with an advertisement instead of the price
    std::vector<int> dropTemplate;   // tokens per slot
    int duplicatesThreshold = 0;     // valid knives owned before owned knives' tokens may drop

    int DropTotalCount() const;

    static void Reflect(engine::TypeBuilder<GachaData>& t);
};
