/*
 * Registers RoadMapData with the engine's reflection and does nothing else.
 */
#include "game/progression/economy/RoadMapData.h"

REFLECT_TYPE(RoadMapData);
