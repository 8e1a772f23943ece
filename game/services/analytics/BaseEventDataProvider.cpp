/*
 * Gathers the base values into a new snapshot on each call, keeping nothing between calls. GetData
 * asks each injected source in turn, and the result is a plain copy that later changes in the game
 * do not touch.
 */
#include "game/services/analytics/BaseEventDataProvider.h"

namespace Brontavel::Analytics {

void BaseEventDataProvider::Reflect(engine::TypeBuilder<BaseEventDataProvider>& t) {
    t.Inject("statistics", &BaseEventDataProvider::statistics)
        .Inject("knivesStorage", &BaseEventDataProvider::knivesStorage)
        .Inject("resources", &BaseEventDataProvider::resources)
        .Inject("levels", &BaseEventDataProvider::levels);
}

BaseEventData BaseEventDataProvider::GetData() const {
    // The fields start at zero, so skipping an absent source leaves its values at 0 while the
    // others are still filled.
    BaseEventData data;
    if (knivesStorage) data.openedKnivesCount = knivesStorage->GetUnlockedKnivesCount();
    if (resources) {
        data.gems = resources->GetCount(ResourceType::Gem);
        data.coins = resources->GetCount(ResourceType::Coin);
    }
    if (statistics) {
        data.sessionTime = statistics->SessionTime();
        data.totalInGameTime = statistics->TotalGameTime();
        data.rewardedAdCounter = statistics->RewardedAdCounter();
    }
    if (levels) data.maxLevelNum = levels->GetCompletedCount();
    return data;
}

}  // namespace Brontavel::Analytics
