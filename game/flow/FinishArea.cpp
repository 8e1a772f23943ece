/*
 * Registers FinishArea for reflection and holds no other code.
 */
#include "game/flow/FinishArea.h"

REFLECT_TYPE(FinishArea);
