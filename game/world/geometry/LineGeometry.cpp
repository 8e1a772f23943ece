/*
 * One method projects a point onto a segment, the other solves for the closest pair on two
 * infinite lines. Both settle the degenerate case before they divide.
 */
#include "game/world/geometry/LineGeometry.h"

#include <algorithm>

engine::Vector3 LineGeometry::NearestPointOnLine(engine::Vector3 origin, engine::Vector3 end,
                                                 engine::Vector3 point) {
    const engine::Vector3 segment = end - origin;
    const float length = segment.magnitude();
    // A segment of no length is its origin; dividing by its length would give NaN.
    if (length <= 0.0f) return origin;
    const engine::Vector3 d = segment / length;
    // The projection is a distance along the unit direction, clamped to stop at the ends: on a
    // segment from x 0 to 10, a point at x 12 gives 10.
    const float t = std::clamp(engine::Vector3::Dot(d, point - origin), 0.0f, length);
    return origin + d * t;
}

void LineGeometry::ClosestPointsOnTwoLines(engine::Vector3& p1, engine::Vector3& p2,
                                           engine::Vector3 linePoint1, engine::Vector3 lineVec1,
                                           engine::Vector3 linePoint2, engine::Vector3 lineVec2) {
    const float a = engine::Vector3::Dot(lineVec1, lineVec1);
    const float e = engine::Vector3::Dot(lineVec2, lineVec2);
    const float c = engine::Vector3::Dot(lineVec1, lineVec2);
    const float den = a * e - c * c;
    // Set before the early return, so both outputs are filled in that case too.
    p1 = linePoint1;
    p2 = linePoint2;
    if (den == 0.0f) return;  // parallel, or a line without direction
    const engine::Vector3 r = linePoint1 - linePoint2;
    const float f = engine::Vector3::Dot(r, lineVec1);
    const float g = engine::Vector3::Dot(r, lineVec2);
    // Both factors count in multiples of the direction vectors, which need not be of unit length.
    // For the x axis and a vertical line through (3, 1), s is 3 and u is -1, so both points are
    // (3, 0).
    const float s = (c * g - f * e) / den;
    const float u = (a * g - f * c) / den;
    p1 = linePoint1 + lineVec1 * s;
    p2 = linePoint2 + lineVec2 * u;
}
