/*
 * Registers the road-map marker component with the reflection system.
 */
#include "game/progression/data/RoadMapData.h"

REFLECT_TYPE(RoadMapData);
