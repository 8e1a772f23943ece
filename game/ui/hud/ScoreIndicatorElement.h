#pragma once
// One score pop-up: the points and the name of the bonus behind them. Its animation sends it
// back to its pool at the end; without that end it goes back after a few real seconds.
#include <string>

#include "engine/core/Object.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/Text.h"
#include "game/core/PoolableBehaviour.h"

class ScoreIndicatorElement : public PoolableBehaviour {
public:
    static constexpr float MAX_LIFETIME = 3.0f;  // real seconds

    engine::Ref<engine::Text> scoreLabel;
    engine::Ref<engine::Text> nameLabel;

    // An empty name hides the name and makes no sound.
    void Init(int score, const std::string& name);
    void PushToPool() override;

    static void Reflect(engine::TypeBuilder<ScoreIndicatorElement>& t);

private:
    engine::Routine Fallback();

    engine::RoutineHandle fallback;
};
