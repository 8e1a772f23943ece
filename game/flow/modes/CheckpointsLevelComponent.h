#pragma once
// Reports the checkpoints of a generated level as the knife reaches them, each once, by its
// chunk's index. Works only where something calls Init with the level's chunks.
#include <vector>

#include "engine/core/Event.h"
#include "engine/runtime/Transform.h"
#include "game/flow/modes/BaseModeComponent.h"

class CheckPointTrigger;
class LevelChunk;

class CheckpointsLevelComponent : public BaseModeComponent {
public:
    engine::Event<int> CheckpointReached;  // the checkpoint's index

    // One per chunk, in chunk order; none for a chunk without an end platform.
    const std::vector<engine::Ref<engine::Transform>>& Checkpoints() const { return checkpoints; }

    // The checkpoint object of every chunk's end platform; none reported yet.
    CheckpointsLevelComponent* Init(const std::vector<LevelChunk*>& chunks);
    // Reports the first checkpoint on the trigger's transform, unless reported before.
    void CheckReport(CheckPointTrigger* trigger);
    // Reports the last index; nothing when there are no checkpoints.
    void ReportFinish();

    static void Reflect(engine::TypeBuilder<CheckpointsLevelComponent>& t) { t.Base<BaseModeComponent>(); }

private:
    std::vector<engine::Ref<engine::Transform>> checkpoints;
    std::vector<bool> checkpointsStatuses;  // already reported
};
