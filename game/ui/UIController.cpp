#include "game/ui/UIController.h"

#include "engine/render/Camera.h"
#include "game/core/DIContainer.h"

REFLECT_TYPE(UIController);
DI_SERVICE(UIController);

void UIController::Navigate(const AbstractNavigationDataUI*) {}

engine::Vector3 UIController::TransformPointFromWorldSpaceToUI(engine::Vector3 worldPoint) const {
    const engine::Camera* camera = engine::Camera::main();
    return camera ? camera->WorldToScreenPoint(worldPoint) : worldPoint;
}
