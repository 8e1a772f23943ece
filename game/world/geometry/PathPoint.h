#pragma once
// A point on a way-point path with its distance along the path.
#include "engine/core/Vector2.h"

struct PathPoint {
    engine::Vector2 point;           // in the path's local space
    float commulativeLength = 0.0f;  // path length from the first way point to `point`
};
