/*
 * Draws each point independently, so copies may overlap, and a new call gives new points;
 * spawnStep plays no part. A count of 0 or less gives none.
 */
#include "game/world/objects/spawners/RandomObjectsSpawner.h"

#include "engine/core/Random.h"

void SpawnRect::Reflect(engine::TypeBuilder<SpawnRect>& t) {
    t.Field("position", &SpawnRect::position).Field("width", &SpawnRect::width).Field("height", &SpawnRect::height);
}

std::vector<engine::Vector3> RandomObjectsSpawner::GetLocalSpawnPositions() {
    std::vector<engine::Vector3> positions;
    for (int i = 0; i < count; ++i) {
        // A width of 4 about a centre x of 10 gives values from 8 to 12, still in the spawner's
        // local space.
        const float x = engine::Random::Range(-spawnRect.width / 2.0f, spawnRect.width / 2.0f) + spawnRect.position.x;
        const float y = engine::Random::Range(-spawnRect.height / 2.0f, spawnRect.height / 2.0f) + spawnRect.position.y;
        positions.emplace_back(x, y, 0.0f);
    }
    return positions;
}

void RandomObjectsSpawner::Reflect(engine::TypeBuilder<RandomObjectsSpawner>& t) {
    t.Base<ObjectsSpawner>()
        .Field("spawnRect", &RandomObjectsSpawner::spawnRect)
        .Field("count", &RandomObjectsSpawner::count);
}

REFLECT_TYPE(RandomObjectsSpawner);
