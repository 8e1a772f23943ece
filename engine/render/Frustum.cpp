/*
 * Cuts a clip matrix into six inward-facing planes and tests boxes and points by their signed
 * distance to each; one negative distance rejects.
 */
#include "engine/render/Frustum.h"

namespace engine {
namespace {

Plane Normalised(Vector4 p) {
    Plane plane;
    float length = Vector3(p).magnitude();
    if (length <= 0.0f) {
        // A degenerate matrix culls nothing by this plane.
        plane.distance = 1e30f;
        return plane;
    }
    plane.normal = Vector3(p) / length;
    // Scaled along with the normal, so that the plane still describes the same surface.
    plane.distance = p.w / length;
    return plane;
}

}  // namespace

// A point is inside when -w <= x <= w, and likewise for y and z; each inequality becomes a sum or
// difference of two rows.
Frustum Frustum::FromMatrix(const Matrix4x4& m) {
    Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
    Frustum f;
    f.planes[0] = Normalised(r3 + r0);
    f.planes[1] = Normalised(r3 - r0);
    f.planes[2] = Normalised(r3 + r1);
    f.planes[3] = Normalised(r3 - r1);
    f.planes[4] = Normalised(r3 + r2);
    f.planes[5] = Normalised(r3 - r2);
    return f;
}

bool Frustum::Intersects(const Bounds& box) const {
    for (const auto& p : planes) {
        // The corner furthest along the normal.
        Vector3 corner{box.center.x + (p.normal.x >= 0.0f ? box.extents.x : -box.extents.x),
                       box.center.y + (p.normal.y >= 0.0f ? box.extents.y : -box.extents.y),
                       box.center.z + (p.normal.z >= 0.0f ? box.extents.z : -box.extents.z)};
        // If even this corner is behind, the whole box is: normal (1, 0, 0), distance 5, centre x
        // -7 and extent 1 give -6 + 5 = -1.
        if (p.GetDistanceToPoint(corner) < 0.0f) return false;
    }
    return true;
}

bool Frustum::Contains(Vector3 point) const {
    for (const auto& p : planes)
        if (p.GetDistanceToPoint(point) < 0.0f) return false;
    return true;
}

}  // namespace engine
