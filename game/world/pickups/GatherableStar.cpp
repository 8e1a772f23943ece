/*
 * Adds no behaviour to the base pickup and only registers the type.
 */
#include "game/world/pickups/GatherableStar.h"

void GatherableStar::Reflect(engine::TypeBuilder<GatherableStar>& t) {
    t.Base<GatherableObject>();
}

REFLECT_TYPE(GatherableStar);
