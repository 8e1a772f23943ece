#pragma once
// Reads the seven base values from the wallet, the knife catalogue, the levels and the
// statistics; a source that is missing reads as 0.
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "game/app/GameStatistics.h"
#include "game/progression/economy/KnivesStorage.h"
#include "game/progression/economy/LevelsManager.h"
#include "game/progression/economy/ResourcesStorage.h"
#include "game/services/analytics/BaseEventData.h"

namespace Brontavel::Analytics {

class BaseEventDataProvider {
public:
    engine::Ref<GameStatistics> statistics;    // injected
    engine::Ref<KnivesStorage> knivesStorage;  // injected
    engine::Ref<ResourcesStorage> resources;   // injected
    engine::Ref<LevelsManager> levels;         // injected

    BaseEventData GetData() const;

    static void Reflect(engine::TypeBuilder<BaseEventDataProvider>& t);
};

}  // namespace Brontavel::Analytics
