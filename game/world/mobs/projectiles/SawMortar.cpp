/*
 * Holds just the type's reflection entry; the class is complete in its header.
 */
#include "game/world/mobs/projectiles/SawMortar.h"

REFLECT_TYPE(SawMortar);
