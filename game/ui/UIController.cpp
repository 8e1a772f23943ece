#include "game/ui/UIController.h"

#include "game/core/DIContainer.h"

REFLECT_TYPE(UIController);
DI_SERVICE(UIController);

void UIController::Navigate(const AbstractNavigationDataUI*) {}
