/*
 * Registers AreaTriggerActivatorBase with the reflection system.
 */
#include "game/world/objects/AreaTriggerActivatorBase.h"

REFLECT_TYPE(AreaTriggerActivatorBase);
