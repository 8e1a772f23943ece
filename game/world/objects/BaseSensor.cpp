/*
 * Registers BaseSensor with the engine's reflection and does nothing more.
 */
#include "game/world/objects/BaseSensor.h"

REFLECT_TYPE(BaseSensor);
