/*
 * Registers FrameCounter with the engine's reflection; the counting is inline in its header.
 */
#include "game/core/FrameCounter.h"

REFLECT_TYPE(FrameCounter);
