#pragma once
// Frustum: the six planes of a view volume, normals pointing inside.
#include "engine/core/Bounds.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Plane.h"

namespace engine {

struct Frustum {
    Plane planes[6];  // left, right, bottom, top, near, far

    // The volume a clip matrix (projection x view) maps into -1..1 on every axis.
    static Frustum FromMatrix(const Matrix4x4& clip);
    // False only when the box lies wholly outside one plane (so it may keep a few boxes
    // near the corners that are in fact outside).
    bool Intersects(const Bounds& box) const;
    bool Contains(Vector3 point) const;
};

}  // namespace engine
