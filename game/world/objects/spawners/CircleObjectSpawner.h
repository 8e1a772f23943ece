#pragma once
// The points of a square grid of pitch spawnStep that lie within radius of the spawner.
#include "game/world/objects/spawners/ObjectsSpawner.h"

class CircleObjectSpawner : public ObjectsSpawner {
public:
    float radius = 0.0f;

    // Column by column; none when the grid has no column (or the step is 0 or less).
    std::vector<engine::Vector3> GetLocalSpawnPositions() override;

    static void Reflect(engine::TypeBuilder<CircleObjectSpawner>& t);
};
