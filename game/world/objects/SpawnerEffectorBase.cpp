/*
 * Registers the abstract effector type with reflection; subclasses supply the effect.
 */
#include "game/world/objects/SpawnerEffectorBase.h"

REFLECT_TYPE(SpawnerEffectorBase);
