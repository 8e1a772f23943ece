/*
 * Registers the finish area with reflection; its geometry comes from RectArea.
 */
#include "game/world/checkpoints/FinishArea.h"

REFLECT_TYPE(FinishArea);
