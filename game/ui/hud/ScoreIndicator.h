#pragma once
// Score pop-ups, one per PointsReceived of the score mode.
#include "engine/core/Object.h"
#include "engine/runtime/Component.h"
#include "game/flow/modes/ScoreModificatorType.h"

class ScoreIndicatorElement;

class ScoreIndicator : public engine::Behaviour {
public:
    engine::Ref<ScoreIndicatorElement> scoreElementPrefab;

    void Spawn(int points, ScoreModificatorType type);

    static void Reflect(engine::TypeBuilder<ScoreIndicator>& t);
};
