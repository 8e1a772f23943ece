#pragma once
// A control point of a spline with its two handles (relative to the point).
#include "engine/core/Reflection.h"
#include "engine/core/Vector3.h"

enum class SplinePointType : int {
    Linear = 0,  // both handles on the point
    Smooth = 1,  // uses the handles
};

struct SplinePoint {
    engine::Vector3 position;
    engine::Vector3 lp;  // incoming handle
    engine::Vector3 rp;  // outgoing handle
    SplinePointType type = SplinePointType::Linear;

    SplinePoint() = default;
    // Handles (-1, 0, 0) and (1, 0, 0), Linear.
    explicit SplinePoint(engine::Vector3 position);
    SplinePoint(engine::Vector3 position, SplinePointType type, engine::Vector3 lp, engine::Vector3 rp);
    // New handles; keeps the point's position and type.
    SplinePoint(engine::Vector3 lp, engine::Vector3 rp, const SplinePoint& point);
    // New position; keeps the handles and type.
    SplinePoint(engine::Vector3 position, const SplinePoint& point);
    // New type; keeps the rest.
    SplinePoint(SplinePointType type, const SplinePoint& point);

    engine::Vector3 LeftPos() const;
    engine::Vector3 RightPos() const;

    static void Reflect(engine::TypeBuilder<SplinePoint>& t);
};
