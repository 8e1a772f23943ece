/*
 * Registers the abstract volume component that concrete volumes name as their reflected base.
 */
#include "game/world/objects/destructibles/glass/FloatingObjectVolumeBase.h"

REFLECT_TYPE(FloatingObjectVolumeBase);
