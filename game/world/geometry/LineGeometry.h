#pragma once
// Line helpers shared by splines and polygons.
#include "engine/core/Vector3.h"

class LineGeometry {
public:
    // The point of segment origin-end nearest to point; origin for a zero-length segment.
    static engine::Vector3 NearestPointOnLine(engine::Vector3 origin, engine::Vector3 end,
                                              engine::Vector3 point);
    // Closest points of two infinite lines; parallel (or degenerate) lines keep the line points.
    static void ClosestPointsOnTwoLines(engine::Vector3& p1, engine::Vector3& p2, engine::Vector3 linePoint1,
                                        engine::Vector3 lineVec1, engine::Vector3 linePoint2,
                                        engine::Vector3 lineVec2);
};
