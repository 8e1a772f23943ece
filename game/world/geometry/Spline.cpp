/*
 * Samples the control points into a polyline and answers length and nearest-point queries on it,
 * so results are only as fine as the sampling. The queries go through Points(), which samples only
 * while pointsBuilt is false. Nothing here clears that flag, so call RebuildPoints() after
 * changing splinePoints or step.
 */
#include "game/world/geometry/Spline.h"

#include <limits>

#include "game/world/geometry/Bezier.h"
#include "game/world/geometry/LineGeometry.h"

const std::vector<engine::Vector3>& Spline::Points() {
    if (!pointsBuilt) RebuildPoints();
    return points;
}

void Spline::RebuildPoints() {
    points.clear();
    // Set before the empty check, so a spline without control points is cached too, as an empty
    // polyline.
    pointsBuilt = true;
    if (splinePoints.empty()) return;
    for (size_t k = 1; k < splinePoints.size(); ++k) {
        const SplinePoint& a = splinePoints[k - 1];
        const SplinePoint& b = splinePoints[k];
        // A step of 0 or less would give an endless (or undefined) sample count: one sample then.
        const float distance = (b.position - a.position).magnitude();
        // Uses the straight distance between the control points: 2 apart with step 0.5 gives 2 /
        // 0.5 + 1 = 5 samples, at parameters 0, 0.2, 0.4, 0.6 and 0.8.
        const int count = step > 0.0f ? static_cast<int>(distance / step) + 1 : 1;
        for (int j = 0; j < count; ++j)
            points.push_back(Bezier::Cubic(a.position, a.RightPos(), b.LeftPos(), b.position,
                                           static_cast<float>(j) / static_cast<float>(count)));
    }
    // Segments stop short of parameter 1, where the next one starts, so the final end is added
    // here.
    points.push_back(splinePoints.back().position);
}

float Spline::GetLength() {
    const auto& p = Points();
    float length = 0.0f;
    for (size_t i = 1; i < p.size(); ++i) length += engine::Vector3::Distance(p[i - 1], p[i]);
    return length;
}

// With fewer than two sampled points no segment is tested: minIndex stays 0 and minDist the
// largest float.
engine::Vector3 Spline::GetNearestPoint(engine::Vector3 point, int& minIndex, float& minDist) {
    const auto& p = Points();
    minIndex = 0;
    minDist = std::numeric_limits<float>::max();
    engine::Vector3 nearest;
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        const engine::Vector3 candidate = LineGeometry::NearestPointOnLine(p[i], p[i + 1], point);
        const float distance = engine::Vector3::Distance(candidate, point);
        if (distance < minDist) {
            minDist = distance;
            minIndex = static_cast<int>(i);
            nearest = candidate;
        }
    }
    return nearest;
}

engine::Vector3 Spline::GetNearestPointOnLine(engine::Vector3 origin, engine::Vector3 end,
                                              engine::Vector3 point) {
    return LineGeometry::NearestPointOnLine(origin, end, point);
}

void Spline::ClosestPointsOnTwoLines(engine::Vector3& p1, engine::Vector3& p2, engine::Vector3 linePoint1,
                                     engine::Vector3 lineVec1, engine::Vector3 linePoint2,
                                     engine::Vector3 lineVec2) {
    LineGeometry::ClosestPointsOnTwoLines(p1, p2, linePoint1, lineVec1, linePoint2, lineVec2);
}

void Spline::Reflect(engine::TypeBuilder<Spline>& t) {
    t.Base<engine::Behaviour>().Field("splinePoints", &Spline::splinePoints).Field("step", &Spline::step);
}

REFLECT_TYPE(Spline);
