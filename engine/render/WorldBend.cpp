#include "engine/render/WorldBend.h"

#include <algorithm>
#include <cmath>

namespace engine {

void WorldBend::Reflect(TypeBuilder<WorldBend>& t) {
    t.Field("enabled", &WorldBend::enabled)
        .Field("curvature", &WorldBend::curvature)
        .Field("flatDistance", &WorldBend::flatDistance);
}

Vector3 WorldBend::Offset(float z, float pivotZ) const {
    if (!enabled) return Vector3::zero();
    const float d = z - pivotZ - flatDistance;
    if (d <= 0.0f) return Vector3::zero();
    const float d2 = d * d;
    return {curvature.x * d2, curvature.y * d2, 0.0f};
}

Bounds WorldBend::Bend(const Bounds& box, Vector3 pivot) const {
    if (!enabled) return box;
    // The offset grows steadily with z, so its extremes lie at the box's near and far faces.
    const Vector3 nearShift = Offset(box.min().z, pivot.z), farShift = Offset(box.max().z, pivot.z);
    Bounds bent = box;
    bent.center += nearShift;
    Bounds far = box;
    far.center += farShift;
    bent.Encapsulate(far);
    return bent;
}

void WorldBend::UnbendRay(const Ray& ray, float from, float to, Vector3 pivot, std::vector<Vector3>& out,
                          float tolerance, int maxSegments) const {
    out.clear();
    out.push_back(Unbend(ray.GetPoint(from), pivot));
    const float length = to - from;
    if (!(length > 0.0f)) return;
    // Along the ray the offset is a parabola with second derivative 2c dz^2; a chord of length h
    // strays from it by at most c dz^2 h^2 / 4.
    const float dz = ray.direction.z;
    const float c = enabled ? std::max(std::fabs(curvature.x), std::fabs(curvature.y)) * dz * dz : 0.0f;
    int segments = 1;
    if (c > 0.0f && tolerance > 0.0f) {
        const float h = std::sqrt(4.0f * tolerance / c);
        segments = std::clamp(static_cast<int>(std::ceil(length / h)), 1, std::max(1, maxSegments));
    }
    for (int i = 1; i <= segments; ++i) {
        const float t = from + length * static_cast<float>(i) / static_cast<float>(segments);
        out.push_back(Unbend(ray.GetPoint(t), pivot));
    }
}

}  // namespace engine
