#include "game/world/mobs/BaseMob.h"

void BaseMob::Reflect(engine::TypeBuilder<BaseMob>& t) {
    t.Base<DamagableObject>();
}

REFLECT_TYPE(BaseMob);
