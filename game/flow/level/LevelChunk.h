#pragma once
// A piece of a generated level: its root component. The anchors are where it joins its
// left and right neighbours, in the chunk's own space; its end platform holds the checkpoint
// or, on the level's last chunk, the finish.
#include "engine/core/Vector2.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Transform.h"
#include "game/flow/level/DifficultyLevel.h"

class ChunkEndPlatform;

class LevelChunk : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> startPoint;  // where the knife starts when this chunk comes first
    engine::Vector2 leftAnchor;
    engine::Vector2 rightAnchor;

    engine::Transform* StartPoint() const { return startPoint.get(); }
    engine::Vector2 LeftAnchor() const { return leftAnchor; }
    engine::Vector2 RightAnchor() const { return rightAnchor; }
    // The anchors at depth 0 in world space, as (x, y).
    engine::Vector2 LeftWorldAnchor() const;
    engine::Vector2 RightWorldAnchor() const;
    // The first active end platform on the chunk or below; looked up until found, then kept.
    ChunkEndPlatform* CheckpointPlatform();
    // The end platform's finish object; none without a platform.
    engine::Transform* FinishPoint();

    // Logs the level, switches every difficulty activator below (inactive ones included)
    // and shows the finish on the last chunk, the checkpoint on the others; then the grid
    // platforms on it or its active children build their blocks.
    void Init(DifficultyLevel difficultyLevel, bool isFinishChunck);

    static void Reflect(engine::TypeBuilder<LevelChunk>& t);

private:
    engine::Ref<ChunkEndPlatform> m_CheckpointPlatform;
};
