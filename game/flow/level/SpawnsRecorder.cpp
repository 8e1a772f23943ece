/*
 * Treats one vector as a stack whose back is the newest place. Reading through LastValid also
 * prunes: an unusable entry at the back is popped for good, and Rewind and TrimToLast build on
 * that.
 */
#include "game/flow/level/SpawnsRecorder.h"

#include "game/core/DIContainer.h"

REFLECT_TYPE(SpawnsRecorder);
DI_SERVICE(SpawnsRecorder);

namespace {
// Room for a level's places from its start; clearing keeps it, so sticks in play do not grow it.
constexpr size_t kReservedRecords = 64;
}  // namespace

void SpawnsRecorder::Init() {
    spawnRecord.clear();
    spawnRecord.reserve(kReservedRecords);
}

void SpawnsRecorder::Init(TransformPointDataPtr point) {
    Init();
    Add(std::move(point));
}

void SpawnsRecorder::Add(TransformPointDataPtr point) {
    if (!point) return;
    // Only the newest record is compared, so A, B, A is kept as three records while A, A is one.
    // Nulls never get in, which lets the methods here dereference entries unchecked.
    if (!spawnRecord.empty() && spawnRecord.back()->Equals(*point)) return;
    spawnRecord.push_back(point);
    Added.Raise(point);
}

TransformPointDataPtr SpawnsRecorder::LastValid() {
    while (!spawnRecord.empty()) {
        if (IsUsable(*spawnRecord.back())) return spawnRecord.back();
        spawnRecord.pop_back();
    }
    return nullptr;
}

TransformPointDataPtr SpawnsRecorder::Rewind() {
    if (!spawnRecord.empty()) spawnRecord.pop_back();
    return LastValid();
}

void SpawnsRecorder::TrimToLast() {
    TransformPointDataPtr last = LastValid();
    spawnRecord.clear();
    if (last) spawnRecord.push_back(std::move(last));
}

void SpawnsRecorder::InvalidateInRadius(engine::Vector3 pos, float radius) {
    if (spawnRecord.size() < 2) return;
    // Index 0 is left out, and the size check above keeps size() - 1 from wrapping on an empty
    // history.
    for (size_t i = spawnRecord.size() - 1; i >= 1; --i) {
        TransformPointData& point = *spawnRecord[i];
        if ((point.WorldPos() - pos).sqrMagnitude() > radius * radius) return;
        point.IsValid = false;
    }
}

bool SpawnsRecorder::IsUsable(const TransformPointData& point) {
    return point.IsValid && point.trans;
}
