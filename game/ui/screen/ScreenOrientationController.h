#pragma once
// Levels may be played with the device turned; menus stay upright.
#include "engine/core/Object.h"
#include "engine/runtime/Component.h"

class BaseGameLevel;
class GameController;

class ScreenOrientationController : public engine::Behaviour {
public:
    void Awake() override;

    static void Reflect(engine::TypeBuilder<ScreenOrientationController>& t);

private:
    void HandleLevelInitialized(BaseGameLevel* level);
    void HandleLevelDisposed(BaseGameLevel* level);

    engine::Ref<GameController> gameController;  // injected
};
