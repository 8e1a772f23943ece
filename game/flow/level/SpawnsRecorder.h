#pragma once
// The history of the places where the knife came to rest in the current level, oldest first,
// so the level can fall back to an earlier place when the current spawn point has become
// unusable, and rewind to the previous one. Lives in the main scene; the level empties it.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Vector3.h"
#include "engine/runtime/Component.h"
#include "game/world/geometry/TransformPointData.h"

class SpawnsRecorder : public engine::Behaviour {
public:
    engine::Event<TransformPointDataPtr> Added;  // a point was appended

    const std::vector<TransformPointDataPtr>& Records() const { return spawnRecord; }

    // Empties the history.
    void Init();
    void Init(TransformPointDataPtr point);
    // Appends the point unless it equals the newest one (or is none).
    void Add(TransformPointDataPtr point);
    // The newest valid point; the invalid ones passed on the way are dropped. None when exhausted.
    TransformPointDataPtr LastValid();
    bool CanRewind() const { return spawnRecord.size() > 1; }
    // Drops the newest point, then LastValid.
    TransformPointDataPtr Rewind();
    // Keeps only LastValid (or nothing); raises nothing.
    void TrimToLast();
    // Newest first, invalidates the points within radius of pos, stopping at the first one
    // farther away; the oldest point is never touched. Needs at least two points.
    void InvalidateInRadius(engine::Vector3 pos, float radius);

    // Marked valid and on a transform that still exists.
    static bool IsUsable(const TransformPointData& point);

    static void Reflect(engine::TypeBuilder<SpawnsRecorder>& t) { t.Base<engine::Behaviour>(); }

private:
    std::vector<TransformPointDataPtr> spawnRecord;
};
