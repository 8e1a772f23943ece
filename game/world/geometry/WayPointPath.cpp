#include "game/world/geometry/WayPointPath.h"

#include <algorithm>

#include "engine/runtime/Transform.h"

engine::Vector2 WayPointPath::GetWorldPoint(int index) const {
    engine::Vector3 local = engine::Vector3::zero();
    if (index >= 0 && static_cast<size_t>(index) < points.size())
        local = LocalPoint(static_cast<size_t>(index));
    return transform()->TransformPoint(local);
}

float WayPointPath::GetLength() const {
    float length = 0.0f;
    for (size_t i = 1; i < points.size(); ++i)
        length += engine::Vector2::Distance(LocalPoint(i - 1), LocalPoint(i));
    return length;
}

PathPoint WayPointPath::GetNearestPathPoint(engine::Vector2 point) const {
    if (points.empty()) return {};
    PathPoint nearest{LocalPoint(0), 0.0f};
    float nearestDistance = engine::Vector2::Distance(nearest.point, point);
    float lengthToSegment = 0.0f;
    for (size_t i = 1; i < points.size(); ++i) {
        const engine::Vector2 origin = LocalPoint(i - 1);
        const engine::Vector2 end = LocalPoint(i);
        const engine::Vector2 q = GetNearestPointOnLine(origin, end, point);
        const float distance = engine::Vector2::Distance(q, point);
        // The first segment always replaces the single-point answer, even at equal distance.
        if (i == 1 || distance < nearestDistance) {
            nearest = {q, lengthToSegment + engine::Vector2::Distance(q, origin)};
            nearestDistance = distance;
        }
        lengthToSegment += engine::Vector2::Distance(origin, end);
    }
    return nearest;
}

engine::Vector2 WayPointPath::GetNearestPointOnLine(engine::Vector2 origin, engine::Vector2 end,
                                                    engine::Vector2 point) {
    const float length = engine::Vector2::Distance(origin, end);
    if (length <= 0.0f) return origin;  // two way points in one place
    const engine::Vector2 direction = (end - origin) / length;
    const float t = std::clamp(engine::Vector2::Dot(direction, point - origin), 0.0f, length);
    return origin + direction * t;
}

void WayPointPath::Reflect(engine::TypeBuilder<WayPointPath>& t) {
    t.Base<engine::Behaviour>().Field("points", &WayPointPath::points);
}

REFLECT_TYPE(WayPointPath);
