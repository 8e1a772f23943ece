#pragma once
// The right end of every chunk: a checkpoint, or on the level's last chunk the finish.
#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"

class ChunkEndPlatform : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> checkpointObject;
    engine::Ref<engine::GameObject> finishObject;

    // Shows the finish object exactly when isFinishPlatform, the checkpoint object otherwise.
    void Init(bool isFinishPlatform);
    // The objects' transforms; none when unset.
    engine::Transform* CheckpointObject() const;
    engine::Transform* FinishPoint() const;

    static void Reflect(engine::TypeBuilder<ChunkEndPlatform>& t);
};
