/*
 * Fills a grid of count.x by count.y points, spawnStep apart and centred on the spawner.
 */
#include "game/world/objects/spawners/RectObjectSpawner.h"

void SpawnGridCount::Reflect(engine::TypeBuilder<SpawnGridCount>& t) {
    t.Field("x", &SpawnGridCount::x).Field("y", &SpawnGridCount::y);
}

std::vector<engine::Vector3> RectObjectSpawner::GetLocalSpawnPositions() {
    // Must come before the casts below, which would turn a negative count into a huge size.
    if (count.x <= 0 || count.y <= 0) return {};
    std::vector<engine::Vector3> positions(static_cast<size_t>(count.x) * static_cast<size_t>(count.y));
    // Half the span between the first and last column: 3 columns at step 2 give (6 - 2) / 2 = 2,
    // so x runs -2, 0, 2.
    const float startX = (spawnStep * static_cast<float>(count.x) - spawnStep) / 2.0f;
    const float startY = (spawnStep * static_cast<float>(count.y) - spawnStep) / 2.0f;
    // The index makes x run fastest, so copies appear row by row although the outer loop is over
    // columns.
    for (int i = 0; i < count.x; ++i)
        for (int j = 0; j < count.y; ++j)
            positions[static_cast<size_t>(i + j * count.x)] = {spawnStep * static_cast<float>(i) - startX,
                                                               spawnStep * static_cast<float>(j) - startY, 0.0f};
    return positions;
}

void RectObjectSpawner::Reflect(engine::TypeBuilder<RectObjectSpawner>& t) {
    t.Base<ObjectsSpawner>().Field("count", &RectObjectSpawner::count);
}

REFLECT_TYPE(RectObjectSpawner);
