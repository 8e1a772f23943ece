/*
 * Implements the box operations by turning center and extents into low and high corners, working
 * on those, and converting back through SetMinMax where the box itself changes. Point queries
 * build on each other: the squared distance is measured to the clamped closest point.
 */
#include "engine/core/Bounds.h"

#include <cmath>
#include <utility>

#include "engine/core/Mathf.h"

namespace engine {

// From min 2 and max 6 on an axis, extents become 2 and center 4. The center uses the new extents,
// so the order matters.
void Bounds::SetMinMax(Vector3 min, Vector3 max) {
    extents = (max - min) * 0.5f;
    center = min + extents;
}

bool Bounds::Contains(Vector3 point) const {
    Vector3 lo = min(), hi = max();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
           point.z <= hi.z;
}

void Bounds::Encapsulate(Vector3 point) {
    SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    SetMinMax(Vector3::Min(min(), other.min()), Vector3::Max(max(), other.max()));
}

void Bounds::Expand(float amount) {
    extents += Vector3(amount, amount, amount) * 0.5f;
}

void Bounds::Expand(Vector3 amount) {
    extents += amount * 0.5f;
}

// Two boxes are apart as soon as one axis has a gap between them, so all three axes must overlap.
bool Bounds::Intersects(const Bounds& other) const {
    Vector3 lo = min(), hi = max(), otherLo = other.min(), otherHi = other.max();
    return lo.x <= otherHi.x && hi.x >= otherLo.x && lo.y <= otherHi.y && hi.y >= otherLo.y &&
           lo.z <= otherHi.z && hi.z >= otherLo.z;
}

Vector3 Bounds::ClosestPoint(Vector3 point) const {
    Vector3 lo = min(), hi = max();
    return {Mathf::Clamp(point.x, lo.x, hi.x), Mathf::Clamp(point.y, lo.y, hi.y),
            Mathf::Clamp(point.z, lo.z, hi.z)};
}

float Bounds::SqrDistance(Vector3 point) const {
    return (ClosestPoint(point) - point).sqrMagnitude();
}

bool Bounds::IntersectRay(const Ray& ray) const {
    float distance = 0.0f;
    return IntersectRay(ray, distance);
}

// Slab test: the ray is inside the box where it is inside all three pairs of faces at once.
bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    Vector3 lo = min(), hi = max();
    float enter = -Mathf::Infinity, exit = Mathf::Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        float origin = ray.origin[axis], direction = ray.direction[axis];
        // A ray parallel to these faces never crosses them, and dividing would give infinities or
        // NaN. It either misses or leaves the range unchanged.
        if (std::fabs(direction) < 1e-12f) {
            if (origin < lo[axis] || origin > hi[axis]) return false;
            continue;
        }
        float t1 = (lo[axis] - origin) / direction, t2 = (hi[axis] - origin) / direction;
        // With a negative direction the high face is reached first.
        if (t1 > t2) std::swap(t1, t2);
        enter = Mathf::Max(enter, t1);
        exit = Mathf::Min(exit, t2);
        if (enter > exit) return false;
    }
    // The whole crossing lies behind the origin. A negative enter with a positive exit means the
    // ray starts inside, hence the distance of 0 below.
    if (exit < 0.0f) return false;
    distance = Mathf::Max(enter, 0.0f);
    return true;
}

}  // namespace engine
