/*
 * Ties screen rotation to the life of a level: LevelInitialized allows autorotation and
 * LevelDisposed locks the screen to portrait again. Until the first of these events this component
 * leaves the orientation as it is.
 */
#include "game/ui/screen/ScreenOrientationController.h"

#include "engine/render/Screen.h"
#include "game/core/DIContainer.h"
#include "game/flow/GameController.h"

void ScreenOrientationController::Awake() {
    // The subscriptions are made in Awake, not on each enable; without a controller nothing is
    // subscribed.
    if (GameController* controller = gameController.get()) {
        controller->LevelInitialized.Subscribe(this, &ScreenOrientationController::HandleLevelInitialized);
        controller->LevelDisposed.Subscribe(this, &ScreenOrientationController::HandleLevelDisposed);
    }
}

void ScreenOrientationController::HandleLevelInitialized(BaseGameLevel* /*level*/) {
    engine::Screen::SetAutorotate(true);
}

void ScreenOrientationController::HandleLevelDisposed(BaseGameLevel* /*level*/) {
    engine::Screen::LockOrientation(engine::ScreenOrientation::Portrait);
}

void ScreenOrientationController::Reflect(engine::TypeBuilder<ScreenOrientationController>& t) {
    t.Base<engine::Behaviour>().Inject("gameController", &ScreenOrientationController::gameController);
}

REFLECT_TYPE(ScreenOrientationController);
