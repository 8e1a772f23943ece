/*
 * Exposes a hit's fields to reflection, with the private damage_ under the name "damage".
 */
#include "game/world/objects/DamageData.h"

void DamageData::Reflect(engine::TypeBuilder<DamageData>& t) {
    t.Field("powerType", &DamageData::powerType)
        .Field("fromPlayer", &DamageData::fromPlayer)
        .Field("position", &DamageData::position)
        .Field("damage", &DamageData::damage_);
}

REFLECT_TYPE(DamageData);
