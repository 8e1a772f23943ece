/*
 * Switches a chunk's end between its two forms by activating one object and deactivating the
 * other, and hands out their transforms. Init sets both objects on every call, so it can be
 * repeated with either value; an unset reference is skipped.
 */
#include "game/world/checkpoints/ChunkEndPlatform.h"

void ChunkEndPlatform::Init(bool isFinishPlatform) {
    if (finishObject) finishObject->SetActive(isFinishPlatform);
    if (checkpointObject) checkpointObject->SetActive(!isFinishPlatform);
}

// Returned even while Init has the object switched off.
engine::Transform* ChunkEndPlatform::CheckpointObject() const {
    return checkpointObject ? checkpointObject->transform() : nullptr;
}

engine::Transform* ChunkEndPlatform::FinishPoint() const {
    return finishObject ? finishObject->transform() : nullptr;
}

void ChunkEndPlatform::Reflect(engine::TypeBuilder<ChunkEndPlatform>& t) {
    t.Base<engine::Behaviour>()
        .Field("checkpointObject", &ChunkEndPlatform::checkpointObject)
        .Field("finishObject", &ChunkEndPlatform::finishObject);
}

REFLECT_TYPE(ChunkEndPlatform);
