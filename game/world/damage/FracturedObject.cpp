/*
 * Registers the part list and the join distance with reflection, on top of the behaviour base.
 */
#include "game/world/damage/FracturedObject.h"

void FracturedObject::Reflect(engine::TypeBuilder<FracturedObject>& t) {
    t.Base<engine::Behaviour>()
        .Field("parts", &FracturedObject::parts)
        .Field("autoJoinThres", &FracturedObject::autoJoinThres);
}

REFLECT_TYPE(FracturedObject);
