#pragma once
// Loads, runs and unloads levels.
#include "engine/runtime/Component.h"
#include "game/flow/BaseGameLevel.h"

class GameController : public engine::Behaviour {
public:
    // The root of the loaded level; none while no level is loaded or once its scene is gone.
    BaseGameLevel* CurrentLevel() const { return currentLevel_.get(); }

    static void Reflect(engine::TypeBuilder<GameController>& t) { t.Base<engine::Behaviour>(); }

protected:
    engine::Ref<BaseGameLevel> currentLevel_;
};
