/*
 * Registers the component and its pivot field, so that data can set the pivot.
 */
#include "game/flow/level/SpawnRecorderCustomPoint.h"

void SpawnRecorderCustomPoint::Reflect(engine::TypeBuilder<SpawnRecorderCustomPoint>& t) {
    t.Base<engine::Behaviour>().Field("pivot", &SpawnRecorderCustomPoint::pivot);
}

REFLECT_TYPE(SpawnRecorderCustomPoint);
