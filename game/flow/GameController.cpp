#include "game/flow/GameController.h"

REFLECT_TYPE(GameController);
