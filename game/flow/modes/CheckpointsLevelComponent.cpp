/*
 * Finds a checkpoint's index by comparing transforms, with two parallel vectors for the transforms
 * and their reported flags. Init fills both and has to run first.
 */
#include "game/flow/modes/CheckpointsLevelComponent.h"

#include "game/flow/level/LevelChunk.h"
#include "game/world/checkpoints/CheckPointTrigger.h"
#include "game/world/checkpoints/ChunkEndPlatform.h"

CheckpointsLevelComponent* CheckpointsLevelComponent::Init(const std::vector<LevelChunk*>& chunks) {
    checkpoints.clear();
    for (LevelChunk* chunk : chunks) {
        ChunkEndPlatform* platform = chunk ? chunk->CheckpointPlatform() : nullptr;
        // A chunk without a platform still takes a slot, so that an index here stays equal to the
        // chunk's index in the list.
        checkpoints.emplace_back(platform ? platform->CheckpointObject() : nullptr);
    }
    checkpointsStatuses.assign(checkpoints.size(), false);
    return this;
}

void CheckpointsLevelComponent::CheckReport(CheckPointTrigger* trigger) {
    if (!trigger) return;
    for (size_t i = 0; i < checkpoints.size(); ++i) {
        if (checkpoints[i].get() != trigger->transform()) continue;
        if (checkpointsStatuses[i]) return;
        checkpointsStatuses[i] = true;
        CheckpointReached.Raise(static_cast<int>(i));
        return;
    }
}

void CheckpointsLevelComponent::ReportFinish() {
    // Without checkpoints the last index would be -1, which names none.
    if (checkpoints.empty()) return;
    // The flags are neither read nor set here: with three chunks this raises 2 even if CheckReport
    // has already raised it.
    CheckpointReached.Raise(static_cast<int>(checkpoints.size()) - 1);
}

REFLECT_TYPE(CheckpointsLevelComponent);
