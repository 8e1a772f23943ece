#pragma once
// Control points joined by cubic Bezier segments, sampled into a polyline every `step`
// (evenly in the curve parameter, not in arc length).
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/runtime/Component.h"
#include "game/world/geometry/SplinePoint.h"

class Spline : public engine::Behaviour {
public:
    float step = 0.5f;  // sampling spacing

    std::vector<SplinePoint>& SplinePoints() { return splinePoints; }
    // The sampled polyline, built on first use.
    const std::vector<engine::Vector3>& Points();
    void RebuildPoints();
    float GetLength();
    // Nearest point of the sampled polyline; minIndex is its segment.
    engine::Vector3 GetNearestPoint(engine::Vector3 point, int& minIndex, float& minDist);
    static engine::Vector3 GetNearestPointOnLine(engine::Vector3 origin, engine::Vector3 end,
                                                 engine::Vector3 point);
    static void ClosestPointsOnTwoLines(engine::Vector3& p1, engine::Vector3& p2, engine::Vector3 linePoint1,
                                        engine::Vector3 lineVec1, engine::Vector3 linePoint2,
                                        engine::Vector3 lineVec2);

    static void Reflect(engine::TypeBuilder<Spline>& t);

private:
    std::vector<SplinePoint> splinePoints;
    std::vector<engine::Vector3> points;
    bool pointsBuilt = false;
};
