/*
 * Measures the recharge of a timed offer from the stored time of its last use; SetUsed restarts
 * the wait.
 */
#include "game/progression/data/RechargableRewardData.h"

#include "engine/core/Clock.h"

REFLECT_TYPE(RechargableRewardData);

void RechargableRewardData::Reflect(engine::TypeBuilder<RechargableRewardData>& t) {
    t.Base<engine::ScriptableObject>()
        .Field("rechargeTime", &RechargableRewardData::rechargeTime)
        .Field("lastUseTime", &RechargableRewardData::lastUseTime);
}

bool RechargableRewardData::IsRecharged(double& remaining) const {
    double elapsed = engine::Clock::TotalSecondsSince0001() - lastUseTime;
    // With rechargeTime 3600 and 600 seconds elapsed, 3000 remain; from 3600 on the result is 0.
    remaining = elapsed >= rechargeTime ? 0.0 : rechargeTime - elapsed;
    return remaining <= 0;
}

void RechargableRewardData::SetUsed() { lastUseTime = engine::Clock::TotalSecondsSince0001(); }
