/*
 * Hands a centre and a radius to the spawns recorder, which does the invalidating; without a
 * recorder Erase does nothing.
 */
#include "game/flow/level/SpawnRecordEraser.h"

#include "engine/runtime/Transform.h"
#include "game/flow/level/SpawnsRecorder.h"

void SpawnRecordEraser::Erase() {
    // The offset is added along the world axes and does not turn with the object: position x 10
    // and offset x 2 give 12 at any rotation.
    if (spawnsRecorder) spawnsRecorder->InvalidateInRadius(transform()->position() + offset, eraseRadius);
}

void SpawnRecordEraser::Reflect(engine::TypeBuilder<SpawnRecordEraser>& t) {
    t.Base<engine::Behaviour>()
        .Field("eraseRadius", &SpawnRecordEraser::eraseRadius)
        .Field("offset", &SpawnRecordEraser::offset)
        .Inject("spawnsRecorder", &SpawnRecordEraser::spawnsRecorder)
        .Method("Erase", &SpawnRecordEraser::Erase);
}

REFLECT_TYPE(SpawnRecordEraser);
