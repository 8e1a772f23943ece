#pragma once
// Plane: the points p with Dot(normal, p) + distance == 0; normal is unit length.
#include "engine/core/Ray.h"
#include "engine/core/Vector3.h"

namespace engine {

struct Plane {
    Vector3 normal = Vector3::up();
    float distance = 0.0f;

    constexpr Plane() = default;
    // The normal is normalised.
    Plane(Vector3 normal, float distance);
    Plane(Vector3 normal, Vector3 point);
    // The normal faces the side from which a, b, c appear clockwise (left-handed world).
    Plane(Vector3 a, Vector3 b, Vector3 c);

    void SetNormalAndPosition(Vector3 normal, Vector3 point) { *this = Plane(normal, point); }
    void Set3Points(Vector3 a, Vector3 b, Vector3 c) { *this = Plane(a, b, c); }

    // Signed: positive on the side the normal points to.
    float GetDistanceToPoint(Vector3 point) const { return Vector3::Dot(normal, point) + distance; }
    // True on the side the normal points to.
    bool GetSide(Vector3 point) const { return GetDistanceToPoint(point) > 0.0f; }
    bool SameSide(Vector3 a, Vector3 b) const { return GetSide(a) == GetSide(b); }
    Vector3 ClosestPointOnPlane(Vector3 point) const;
    // Whether the ray hits the plane in front of its origin. enter is the distance along the ray
    // (negative when the plane lies behind; 0 when the ray is parallel).
    bool Raycast(const Ray& ray, float& enter) const;
    void Flip() {
        normal = -normal;
        distance = -distance;
    }
    Plane flipped() const { return {-normal, -distance}; }
    // Moves the plane by translation.
    void Translate(Vector3 translation) { distance -= Vector3::Dot(normal, translation); }
};

}  // namespace engine
