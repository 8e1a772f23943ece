#include "game/flow/LevelDisposeEventTrigger.h"

#include "game/core/DIContainer.h"
#include "game/flow/GameController.h"

REFLECT_TYPE(LevelDisposeEventTrigger);

void LevelDisposeEventTrigger::Reflect(engine::TypeBuilder<LevelDisposeEventTrigger>& t) {
    t.Base<engine::Behaviour>()
        .Field("OnDispose", &LevelDisposeEventTrigger::OnDispose)
        .Inject("gameController", &LevelDisposeEventTrigger::gameController);
}

void LevelDisposeEventTrigger::Awake() {
}

// The subscription is owned by this component and ends on disable, so enabling again
// does not fire the reactions twice and a destroyed trigger is never called.
void LevelDisposeEventTrigger::OnEnable() {
    if (gameController)
        gameController->LevelDisposed.Subscribe(this, &LevelDisposeEventTrigger::HandleLevelDispose);
}

void LevelDisposeEventTrigger::OnDisable() {
    if (gameController)
        gameController->LevelDisposed.Unsubscribe(this, &LevelDisposeEventTrigger::HandleLevelDispose);
}

void LevelDisposeEventTrigger::HandleLevelDispose(BaseGameLevel* /*level*/) {
    OnDispose.Invoke();
}
