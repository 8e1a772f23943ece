/*
 * Registers the field-less Delayed component with the engine's reflection.
 */
#include "game/core/Delayed.h"

REFLECT_TYPE(Delayed);
