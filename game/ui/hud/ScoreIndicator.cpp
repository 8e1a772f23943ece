/*
 * Takes a pop-up from the pool for a Spawn and fills it; the pop-up returns itself later, so no
 * reference is kept here.
 */
#include "game/ui/hud/ScoreIndicator.h"

#include "game/core/PoolManager.h"
#include "game/flow/modes/ScoreModificatorType.h"
#include "game/ui/hud/ScoreIndicatorElement.h"

void ScoreIndicator::Spawn(int points, ScoreModificatorType type) {
    const ScoreIndicatorElement* prefab = scoreElementPrefab.get();
    if (!prefab) return;
    auto* element = PoolManager::Pool(prefab, transform(), false);
    if (!element) return;
    // None becomes an empty name, which hides the name label and skips the sound.
    element->Init(points, type == ScoreModificatorType::None ? std::string() : std::string(ToString(type)));
}

void ScoreIndicator::Reflect(engine::TypeBuilder<ScoreIndicator>& t) {
    t.Base<engine::Behaviour>().Field("scoreElementPrefab", &ScoreIndicator::scoreElementPrefab);
}

REFLECT_TYPE(ScoreIndicator);
