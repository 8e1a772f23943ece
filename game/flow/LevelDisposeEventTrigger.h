#pragma once
// Fires editor-wired reactions when the level is disposed, before its scene is unloaded,
// so that the reactions still find their objects.
#include "engine/runtime/Component.h"
#include "game/world/objects/SceneEvent.h"

class BaseGameLevel;
class GameController;

class LevelDisposeEventTrigger : public engine::Behaviour {
public:
    SceneEvent OnDispose;

    // On GameController.LevelDisposed while enabled.
    void HandleLevelDispose(BaseGameLevel* level);

    void OnEnable() override;

    static void Reflect(engine::TypeBuilder<LevelDisposeEventTrigger>& t);

private:
    engine::Ref<GameController> gameController;  // injected
};
