/*
 * Passes the controller's LevelDisposed event on to the reactions wired in OnDispose, through a
 * subscription made at each enabling.
 */
#include "game/flow/LevelDisposeEventTrigger.h"

#include "game/flow/GameController.h"

REFLECT_TYPE(LevelDisposeEventTrigger);

void LevelDisposeEventTrigger::Reflect(engine::TypeBuilder<LevelDisposeEventTrigger>& t) {
    t.Base<engine::Behaviour>()
        .Field("OnDispose", &LevelDisposeEventTrigger::OnDispose)
        .Inject("gameController", &LevelDisposeEventTrigger::gameController);
}

// Heard while enabled, so enabling again does not fire the reactions twice.
void LevelDisposeEventTrigger::OnEnable() {
    // The controller must be injected before this runs; otherwise nothing is subscribed until the
    // component is enabled again.
    if (gameController)
        SubscribeWhileEnabled(gameController->LevelDisposed, &LevelDisposeEventTrigger::HandleLevelDispose);
}

void LevelDisposeEventTrigger::HandleLevelDispose(BaseGameLevel* /*level*/) {
    OnDispose.Invoke();
}
