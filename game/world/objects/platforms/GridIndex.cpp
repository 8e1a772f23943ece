/*
 * Registers both coordinates by name, so other reflected types can hold a GridIndex.
 */
#include "game/world/objects/platforms/GridIndex.h"

void GridIndex::Reflect(engine::TypeBuilder<GridIndex>& t) {
    t.Field("x", &GridIndex::x).Field("y", &GridIndex::y);
}

REFLECT_TYPE(GridIndex);
