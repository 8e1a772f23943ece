#pragma once
// A polyline of way points drawn in the local space of its object: the track of moving
// platforms and path-walking mobs, and the measure of the knife's progress through a level.
// The points' z is ignored; the path lies in its object's local x-y plane.
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/runtime/Component.h"
#include "game/world/geometry/PathPoint.h"

class WayPointPath : public engine::Behaviour {
public:
    std::vector<engine::Vector3> points;  // local

    const std::vector<engine::Vector3>& LocalPoints() const { return points; }

    // The world position (x, y) of way point `index`; outside the points, the object's own.
    engine::Vector2 GetWorldPoint(int index) const;
    // The sum of the segment lengths.
    float GetLength() const;
    // The local point (z 0) at distance relativePos along the path: past the end, the last
    // point; a negative distance runs back along the first segment. No points give zero.
    engine::Vector3 RelativePosToPoint(float relativePos) const;
    // The way point nearest to a local position; the first of equally near ones. No points
    // give zero.
    virtual engine::Vector2 GetNearestPoint(engine::Vector2 position) const;
    // The nearest point of the polyline to a local point, with its distance along the path;
    // the earliest of equally near points wins. A single point is its own nearest point.
    PathPoint GetNearestPathPoint(engine::Vector2 point) const;
    // The point of segment origin-end nearest to `point`; a zero-length segment gives origin.
    static engine::Vector2 GetNearestPointOnLine(engine::Vector2 origin, engine::Vector2 end,
                                                 engine::Vector2 point);

    static void Reflect(engine::TypeBuilder<WayPointPath>& t);

protected:
    // Work buffer of GetNearestPathPoint: one entry per segment, kept between calls.
    mutable std::vector<PathPoint> pathPoints;

private:
    engine::Vector2 LocalPoint(size_t index) const { return {points[index].x, points[index].y}; }
};
