/*
 * Builds planes from a unit normal and an offset, then uses the signed distance for projection and
 * ray hits.
 */
#include "engine/core/Plane.h"

#include <cmath>

namespace engine {

Plane::Plane(Vector3 normal, float distance) : normal(normal.normalized()), distance(distance) {}

Plane::Plane(Vector3 normal, Vector3 point) : normal(normal.normalized()) {
    // this-> picks the normalised member over the parameter; the raw normal would scale the
    // distance.
    distance = -Vector3::Dot(this->normal, point);
}

Plane::Plane(Vector3 a, Vector3 b, Vector3 c) : normal(Vector3::Cross(b - a, c - a).normalized()) {
    distance = -Vector3::Dot(normal, a);
}

Vector3 Plane::ClosestPointOnPlane(Vector3 point) const {
    return point - normal * GetDistanceToPoint(point);
}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    float along = Vector3::Dot(ray.direction, normal);
    if (std::fabs(along) < 1e-7f) {
        enter = 0.0f;
        return false;
    }
    // An origin at distance 3 with along -0.5 gives enter 6.
    enter = -GetDistanceToPoint(ray.origin) / along;
    return enter > 0.0f;
}

}  // namespace engine
