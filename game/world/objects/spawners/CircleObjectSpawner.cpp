/*
 * Lays a square grid centred on the spawner and keeps the points inside the circle or on its edge.
 */
#include "game/world/objects/spawners/CircleObjectSpawner.h"

#include <cmath>

std::vector<engine::Vector3> CircleObjectSpawner::GetLocalSpawnPositions() {
    std::vector<engine::Vector3> positions;
    if (spawnStep <= 0.0f) return positions;
    const int n = static_cast<int>(std::floor(2.0f * radius / spawnStep));
    if (n <= 0) return positions;
    // Radius 1 and step 0.5 give n = 4 and start = -0.75, so both coordinates run -0.75, -0.25,
    // 0.25, 0.75. The four corners, 1.06 away, are dropped.
    const float start = -(spawnStep * static_cast<float>(n) - spawnStep) / 2.0f;
    for (int b = 0; b < n; ++b)
        for (int i = 0; i < n; ++i) {
            const engine::Vector3 p(start + spawnStep * static_cast<float>(b), start + spawnStep * static_cast<float>(i), 0.0f);
            if (p.sqrMagnitude() <= radius * radius) positions.push_back(p);
        }
    return positions;
}

void CircleObjectSpawner::Reflect(engine::TypeBuilder<CircleObjectSpawner>& t) {
    t.Base<ObjectsSpawner>().Field("radius", &CircleObjectSpawner::radius);
}

REFLECT_TYPE(CircleObjectSpawner);
