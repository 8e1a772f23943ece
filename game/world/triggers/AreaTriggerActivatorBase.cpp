/*
 * Registers the area base type, with its target field, for reflection.
 */
#include "game/world/triggers/AreaTriggerActivatorBase.h"

REFLECT_TYPE(AreaTriggerActivatorBase);
