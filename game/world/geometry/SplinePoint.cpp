/*
 * Builds control points from scratch or from another point with some parts replaced, and turns the
 * relative handles into positions for sampling the curve.
 */
#include "game/world/geometry/SplinePoint.h"

SplinePoint::SplinePoint(engine::Vector3 position)
    : position(position), lp(-1.0f, 0.0f, 0.0f), rp(1.0f, 0.0f, 0.0f), type(SplinePointType::Linear) {}

SplinePoint::SplinePoint(engine::Vector3 position, SplinePointType type, engine::Vector3 lp,
                         engine::Vector3 rp)
    : position(position), lp(lp), rp(rp), type(type) {}

SplinePoint::SplinePoint(engine::Vector3 lp, engine::Vector3 rp, const SplinePoint& point)
    : position(point.position), lp(lp), rp(rp), type(point.type) {}

SplinePoint::SplinePoint(engine::Vector3 position, const SplinePoint& point)
    : position(position), lp(point.lp), rp(point.rp), type(point.type) {}

SplinePoint::SplinePoint(SplinePointType type, const SplinePoint& point)
    : position(point.position), lp(point.lp), rp(point.rp), type(type) {}

// The handles are kept whatever the type, but only Smooth applies them: at (2, 0, 0) with lp (-1,
// 0, 0) it gives (1, 0, 0), while Linear gives the point itself. A segment between two Linear
// points is therefore straight.
engine::Vector3 SplinePoint::LeftPos() const {
    return type == SplinePointType::Smooth ? position + lp : position;
}

engine::Vector3 SplinePoint::RightPos() const {
    return type == SplinePointType::Smooth ? position + rp : position;
}

void SplinePoint::Reflect(engine::TypeBuilder<SplinePoint>& t) {
    t.Field("position", &SplinePoint::position)
        .Field("lp", &SplinePoint::lp)
        .Field("rp", &SplinePoint::rp)
        .Field("type", &SplinePoint::type);
}

REFLECT_TYPE(SplinePoint);
