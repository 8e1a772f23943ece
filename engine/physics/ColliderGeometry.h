#pragma once
// ColliderGeometry: point and ray tests against one collider's Bullet shape. Internal.
#include "engine/core/Ray.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class ColliderGeometry {
public:
    // A shape to test against: the simulated one, or one built from the current fields for a
    // collider not in the world. Syncs moved transforms first when Physics::autoSyncTransforms.
    static bool EnsureQueryShape(const Collider& c);
    // The point of the shape nearest to point; point itself inside a solid shape.
    static Vector3 ClosestPoint(const btCollisionShape& shape, const btTransform& pose, Vector3 point);
    // The nearest hit of the ray on this collider within maxDistance.
    static bool Raycast(const Collider& c, const Ray& ray, float maxDistance, RaycastHit& hit);
    // The hit of the segment from..to (length long) on c; boxes and spheres are solved exactly
    // and, like a ray starting inside them, not hit from within.
    static bool RaycastSegment(const Collider& c, btCollisionObject* object, const btVector3& from, const btVector3& to,
                               float length, RaycastHit& hit);
    // Fills a hit from a Bullet result on c.
    static void FillHit(const Collider& c, const btVector3& point, const btVector3& normal, float distance,
                        RaycastHit& hit);
    // Where a ray of this length ends; infinite lengths become a long finite ray.
    static float FiniteLength(float maxDistance);
    // Any Bullet object standing for c, for Bullet calls that want one.
    static btCollisionObject* ObjectOf(const Collider& c);
};

}  // namespace engine
