/*
 * Registers the fields of a level and its pickup entries, and looks up the pickup budget of one
 * resource type.
 */
#include "game/progression/data/LevelData.h"

void ResourceSpawnData::Reflect(engine::TypeBuilder<ResourceSpawnData>& t) {
    t.Field("resourceType", &ResourceSpawnData::resourceType).Field("count", &ResourceSpawnData::count);
}

// LocationType is left out because LevelsData::OnLoaded fills it from the set.
void LevelData::Reflect(engine::TypeBuilder<LevelData>& t) {
    t.Field("id", &LevelData::id)
        .Field("masterLevel", &LevelData::masterLevel)
        .Field("chunksCount", &LevelData::chunksCount)
        .Field("revivable", &LevelData::revivable)
        .Field("difficultyDelta", &LevelData::difficultyDelta)
        .Field("twoStarsThresh", &LevelData::twoStarsThresh)
        .Field("threeStarsThresh", &LevelData::threeStarsThresh)
        .Field("chunksFolder", &LevelData::chunksFolder)
        .Field("resources", &LevelData::resources)
        .Field("isCompleted", &LevelData::isCompleted);
}

bool LevelData::HaveResource(ResourceType type, int& count) const {
    for (const auto& r : resources) {
        // Entries with no positive count are passed over, so Coin 0 followed by Coin 4 gives 4.
        if (r.resourceType == type && r.count > 0) {
            count = r.count;
            return true;
        }
    }
    // The count is written on a miss too, so the caller never reads a stale number.
    count = 0;
    return false;
}
