/*
 * Registers BaseMob with the engine's reflection as a DamagableObject, adding no fields.
 */
#include "game/world/objects/BaseMob.h"

void BaseMob::Reflect(engine::TypeBuilder<BaseMob>& t) {
    t.Base<DamagableObject>();
}

REFLECT_TYPE(BaseMob);
