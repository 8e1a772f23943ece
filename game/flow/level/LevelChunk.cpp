/*
 * Sets up one chunk of a generated level and answers where it joins its neighbours. Init passes
 * the difficulty to the activators, then settles the end platform, then has the grids build. Init
 * and FinishPoint both reach the platform through the cached lookup in CheckpointPlatform.
 */
#include "game/flow/level/LevelChunk.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/runtime/GameObject.h"
#include "game/flow/level/DifficultyLevelActivator.h"
#include "game/world/checkpoints/ChunkEndPlatform.h"
#include "game/world/objects/platforms/GridPlatform.h"

REFLECT_TYPE(LevelChunk);

void LevelChunk::Reflect(engine::TypeBuilder<LevelChunk>& t) {
    t.Base<engine::Behaviour>()
        .Field("startPoint", &LevelChunk::startPoint)
        .Field("leftAnchor", &LevelChunk::leftAnchor)
        .Field("rightAnchor", &LevelChunk::rightAnchor);
}

engine::Vector2 LevelChunk::LeftWorldAnchor() const {
    return transform()->TransformPoint(leftAnchor);
}

engine::Vector2 LevelChunk::RightWorldAnchor() const {
    return transform()->TransformPoint(rightAnchor);
}

ChunkEndPlatform* LevelChunk::CheckpointPlatform() {
    // A search that finds nothing leaves the reference empty, so the next call searches again.
    if (!m_CheckpointPlatform) m_CheckpointPlatform = GetComponentInChildren<ChunkEndPlatform>();
    return m_CheckpointPlatform.get();
}

engine::Transform* LevelChunk::FinishPoint() {
    ChunkEndPlatform* platform = CheckpointPlatform();
    return platform ? platform->FinishPoint() : nullptr;
}

void LevelChunk::Init(DifficultyLevel difficultyLevel, bool isFinishChunck) {
    engine::Log::Info(engine::Format("Set chunk difficulty {0}", difficultyLevel.Level()));
    // Inactive objects must be searched too: one hidden by an earlier Init could otherwise not be
    // shown again.
    for (DifficultyLevelActivator* activator : GetComponentsInChildren<DifficultyLevelActivator>(true))
        activator->UpdateState(difficultyLevel);
    if (ChunkEndPlatform* platform = CheckpointPlatform()) platform->Init(isFinishChunck);
    // Has to follow the activators, because this search skips inactive objects: a grid just
    // switched off is left unbuilt, and one just switched on is included.
    for (GridPlatform* grid : GetComponentsInChildren<GridPlatform>()) grid->RebuildFromMatrix(false);
}
