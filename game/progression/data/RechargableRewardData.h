#pragma once
// Base of every timed offer: once used it recharges for rechargeTime seconds. The asset name
// is the offer's identity in the save.
#include "engine/runtime/ScriptableObject.h"
#include "game/progression/data/RechargableRewardSaveData.h"

class RechargableRewardData : public engine::ScriptableObject {
public:
    int rechargeTime = 0;    // seconds; 0 or less: always available
    double lastUseTime = 0;  // seconds since 0001-01-01 UTC; 0: never used

    // Remaining recharge seconds (0 when recharged); true when recharged.
    bool IsRecharged(double& remaining) const;
    void SetUsed();
    RechargableRewardSaveData Save() const { return {name(), lastUseTime}; }
    void Load(const RechargableRewardSaveData& saveData) { lastUseTime = saveData.lastUseTime; }

    static void Reflect(engine::TypeBuilder<RechargableRewardData>& t);
};
