#pragma once
// A count.x by count.y grid of pitch spawnStep centred on the spawner, row by row.
#include "game/world/objects/spawners/ObjectsSpawner.h"

struct SpawnGridCount {
    int x = 0;
    int y = 0;

    static void Reflect(engine::TypeBuilder<SpawnGridCount>& t);
};

class RectObjectSpawner : public ObjectsSpawner {
public:
    SpawnGridCount count;

    // Point (i, j) at index i + j * count.x.
    std::vector<engine::Vector3> GetLocalSpawnPositions() override;

    static void Reflect(engine::TypeBuilder<RectObjectSpawner>& t);
};
