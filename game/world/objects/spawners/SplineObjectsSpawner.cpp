/*
 * Walks the spline's points segment by segment, carrying unused distance over each corner so the
 * spacing holds along the whole path.
 */
#include "game/world/objects/spawners/SplineObjectsSpawner.h"

std::vector<engine::Vector3> SplineObjectsSpawner::GetLocalSpawnPositions() {
    std::vector<engine::Vector3> positions;
    Spline* path = spline.get();
    // A step of 0 would never leave the first segment.
    if (!path || spawnStep <= 0.0f) return positions;
    const std::vector<engine::Vector3>& q = path->Points();
    // On entering a segment, c is how far its start lies past the next copy, negative while that
    // copy is ahead. With offset 0, step 2 and two segments of length 3, copies land at path
    // distances 0, 2, 4 and 6.
    float c = offset;
    for (size_t k = 1; k < q.size(); ++k) {
        const engine::Vector3 d = q[k] - q[k - 1];
        const float length = d.magnitude();
        // Two equal points have no direction; zero avoids dividing by 0.
        const engine::Vector3 u = length > 0.0f ? d / length : engine::Vector3::zero();
        engine::Vector3 s = q[k - 1] - u * c;
        c += length;
        while (c >= 0.0f) {
            positions.push_back(s);
            c -= spawnStep;
            s += u * spawnStep;
        }
    }
    return positions;
}

void SplineObjectsSpawner::Reflect(engine::TypeBuilder<SplineObjectsSpawner>& t) {
    t.Base<ObjectsSpawner>().Field("spline", &SplineObjectsSpawner::spline).Field("offset", &SplineObjectsSpawner::offset);
}

REFLECT_TYPE(SplineObjectsSpawner);
