#pragma once
// count copies at uniform random points of a rectangle given by its centre and size.
#include "engine/core/Vector2.h"
#include "game/world/objects/spawners/ObjectsSpawner.h"

struct SpawnRect {
    engine::Vector2 position;  // the centre
    float width = 0.0f;
    float height = 0.0f;

    static void Reflect(engine::TypeBuilder<SpawnRect>& t);
};

class RandomObjectsSpawner : public ObjectsSpawner {
public:
    SpawnRect spawnRect;
    int count = 1;

    std::vector<engine::Vector3> GetLocalSpawnPositions() override;

    static void Reflect(engine::TypeBuilder<RandomObjectsSpawner>& t);
};
