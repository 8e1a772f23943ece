#include "game/ui/UIController.h"

REFLECT_TYPE(UIController);
