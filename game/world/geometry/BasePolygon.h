#pragma once
// A closed outline of 2D points (last back to first) with a nearest-point query.
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/runtime/Component.h"

class BasePolygon : public engine::Behaviour {
public:
    std::vector<engine::Vector2>& Points() { return points; }
    const std::vector<engine::Vector2>& Points() const { return points; }

    // Nearest point of the closed outline (z 0); candidate k lies on edge k..k+1, the last one
    // on the closing edge. The query keeps its z in the distances.
    engine::Vector3 GetNearestPoint(engine::Vector3 point, int& minIndex, float& minDist) const;
    // The point of segment origin-end nearest to point; origin for a zero-length segment.
    static engine::Vector3 GetNearestPointOnLine(engine::Vector3 origin, engine::Vector3 end,
                                                 engine::Vector3 point);
    // Closest points of two infinite lines; parallel lines keep the two line points.
    static void ClosestPointsOnTwoLines(engine::Vector3& p1, engine::Vector3& p2, engine::Vector3 linePoint1,
                                        engine::Vector3 lineVec1, engine::Vector3 linePoint2,
                                        engine::Vector3 lineVec2);

    static void Reflect(engine::TypeBuilder<BasePolygon>& t);

protected:
    std::vector<engine::Vector2> points;
};
