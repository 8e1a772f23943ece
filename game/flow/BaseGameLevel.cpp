/*
 * Registers the level's root component with the engine's reflection.
 */
#include "game/flow/BaseGameLevel.h"

REFLECT_TYPE(BaseGameLevel);
