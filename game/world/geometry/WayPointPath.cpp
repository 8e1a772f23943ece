/*
 * Measures and searches a polyline of way points by their local x and y; only GetWorldPoint leaves
 * local space, so callers of the searches convert their positions first. Distances along the path
 * are running sums of segment lengths from the first point, the same measure in
 * GetNearestPathPoint and RelativePosToPoint. GetNearestPathPoint is const but writes a shared
 * buffer, so calls on one path must not overlap.
 */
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

engine::Vector3 WayPointPath::RelativePosToPoint(float relativePos) const {
    if (points.empty()) return engine::Vector3::zero();
    float sum = 0.0f;
    for (size_t i = 1; i < points.size(); ++i) {
        const engine::Vector2 from = LocalPoint(i - 1);
        const engine::Vector2 to = LocalPoint(i);
        sum += engine::Vector2::Distance(from, to);
        // sum now reaches the end of this segment, so the point lies sum - relativePos back from
        // there. With points at x 0, 3 and 7 and relativePos 5, the second segment brings sum to
        // 7, and 2 back from x 7 is x 5.
        if (relativePos <= sum) {
            // A zero-length segment has no direction: its point stands for it.
            const engine::Vector2 p = to - (to - from).normalized() * (sum - relativePos);
            return {p.x, p.y, 0.0f};
        }
    }
    // Also the way out for a single point, for which the loop never runs.
    const engine::Vector2 last = LocalPoint(points.size() - 1);
    return {last.x, last.y, 0.0f};
}

engine::Vector2 WayPointPath::GetNearestPoint(engine::Vector2 position) const {
    if (points.empty()) return engine::Vector2::zero();
    size_t nearest = 0;
    float nearestDistance = (LocalPoint(0) - position).sqrMagnitude();
    for (size_t i = 1; i < points.size(); ++i) {
        const float distance = (LocalPoint(i) - position).sqrMagnitude();
        if (distance < nearestDistance) {
            nearest = i;
            nearestDistance = distance;
        }
    }
    return LocalPoint(nearest);
}

PathPoint WayPointPath::GetNearestPathPoint(engine::Vector2 point) const {
    if (points.empty()) return {};
    if (points.size() == 1) return {LocalPoint(0), 0.0f};
    // At least one entry, after the two returns above; resizing only when the number of points has
    // changed keeps repeated calls from allocating.
    if (pathPoints.size() != points.size() - 1) pathPoints.resize(points.size() - 1);
    float lengthToSegment = 0.0f;
    for (size_t i = 1; i < points.size(); ++i) {
        const engine::Vector2 origin = LocalPoint(i - 1);
        const engine::Vector2 end = LocalPoint(i);
        const engine::Vector2 q = GetNearestPointOnLine(origin, end, point);
        // Distance along the path is the earlier segments plus the part of this one up to q. On
        // (0, 0), (4, 0), (4, 3) the point (5, 2) gives (4, 0) at 4 and (4, 2) at 4 + 2 = 6; the
        // second wins with squared distance 1 against 5.
        pathPoints[i - 1] = {q, lengthToSegment + engine::Vector2::Distance(q, origin)};
        lengthToSegment += engine::Vector2::Distance(origin, end);
    }
    size_t nearest = 0;
    float nearestDistance = (pathPoints[0].point - point).sqrMagnitude();
    for (size_t i = 1; i < pathPoints.size(); ++i) {
        const float distance = (pathPoints[i].point - point).sqrMagnitude();
        if (distance < nearestDistance) {
            nearest = i;
            nearestDistance = distance;
        }
    }
    return pathPoints[nearest];
}

engine::Vector2 WayPointPath::GetNearestPointOnLine(engine::Vector2 origin, engine::Vector2 end,
                                                    engine::Vector2 point) {
    const float length = engine::Vector2::Distance(origin, end);
    if (length <= 0.0f) return origin;  // two way points in one place
    const engine::Vector2 direction = (end - origin) / length;
    // direction has length 1, so t is a distance from origin, and the clamp keeps the result
    // between the ends.
    const float t = std::clamp(engine::Vector2::Dot(direction, point - origin), 0.0f, length);
    return origin + direction * t;
}

void WayPointPath::Reflect(engine::TypeBuilder<WayPointPath>& t) {
    t.Base<engine::Behaviour>().Field("points", &WayPointPath::points);
}

REFLECT_TYPE(WayPointPath);
