#pragma once
// The store service. For now: the timed offers whose last use the save keeps.
#include <string_view>
#include <vector>

#include "engine/runtime/Component.h"
#include "game/progression/economy/RechargableRewardData.h"
#include "game/progression/economy/RechargableRewardSaveData.h"

class StoreManager : public engine::Behaviour {
public:
    std::vector<engine::Ref<RechargableRewardData>> rechargablePurchases;  // set in the editor

    RechargableRewardData* GetRecharageblePurchaseByName(std::string_view name) const;

    StoreSaveData Save() const;
    void Load(const StoreSaveData* saveData);

    static void Reflect(engine::TypeBuilder<StoreManager>& t);

private:
    int32_t purchases_ = 0;  // kept and saved; nothing counts it yet
};
