/*
 * Finds the nearest point of a closed outline by testing one edge after another and keeping the
 * closest candidate with its index and distance. The line maths itself is passed on to
 * LineGeometry.
 */
#include "game/world/geometry/BasePolygon.h"

#include <limits>

#include "game/world/geometry/LineGeometry.h"

engine::Vector3 BasePolygon::GetNearestPoint(engine::Vector3 point, int& minIndex, float& minDist) const {
    minIndex = 0;
    // With no points the loop never runs, and this largest float tells the caller that nothing was
    // found.
    minDist = std::numeric_limits<float>::max();
    engine::Vector3 nearest;
    const size_t n = points.size();
    // Four points give edges 0-1, 1-2 and 2-3, then 0-3 for k 3. A single point is tested as a
    // segment of no length.
    for (size_t k = 0; k < n; ++k) {
        // Candidate n - 1 lies on the closing edge, between the first and the last point.
        const engine::Vector3 from = k + 1 < n ? engine::Vector3(points[k]) : engine::Vector3(points[0]);
        const engine::Vector3 to =
            k + 1 < n ? engine::Vector3(points[k + 1]) : engine::Vector3(points[n - 1]);
        const engine::Vector3 candidate = LineGeometry::NearestPointOnLine(from, to, point);
        const float distance = engine::Vector3::Distance(candidate, point);
        // Strictly less, so of equal distances the lower edge index wins.
        if (distance < minDist) {
            minDist = distance;
            minIndex = static_cast<int>(k);
            nearest = candidate;
        }
    }
    return nearest;
}

engine::Vector3 BasePolygon::GetNearestPointOnLine(engine::Vector3 origin, engine::Vector3 end,
                                                   engine::Vector3 point) {
    return LineGeometry::NearestPointOnLine(origin, end, point);
}

void BasePolygon::ClosestPointsOnTwoLines(engine::Vector3& p1, engine::Vector3& p2,
                                          engine::Vector3 linePoint1, engine::Vector3 lineVec1,
                                          engine::Vector3 linePoint2, engine::Vector3 lineVec2) {
    LineGeometry::ClosestPointsOnTwoLines(p1, p2, linePoint1, lineVec1, linePoint2, lineVec2);
}

void BasePolygon::Reflect(engine::TypeBuilder<BasePolygon>& t) {
    t.Base<engine::Behaviour>().Field("points", &BasePolygon::points);
}

REFLECT_TYPE(BasePolygon);
