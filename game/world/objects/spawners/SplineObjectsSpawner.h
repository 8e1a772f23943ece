#pragma once
// Copies every spawnStep of path length along a spline's sampled polyline, the first at path
// distance -offset.
#include "game/world/geometry/Spline.h"
#include "game/world/objects/spawners/ObjectsSpawner.h"

class SplineObjectsSpawner : public ObjectsSpawner {
public:
    engine::Ref<Spline> spline;
    float offset = 0.0f;

    // None without a spline or with a step of 0 or less.
    std::vector<engine::Vector3> GetLocalSpawnPositions() override;

    static void Reflect(engine::TypeBuilder<SplineObjectsSpawner>& t);
};
