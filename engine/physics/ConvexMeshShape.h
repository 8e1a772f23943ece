#pragma once
// The convex hull a mesh collider collides with when it is convex or rides a dynamic body:
// Bullet's triangle meshes only work on static and kinematic bodies, and two of them never meet.
#include <memory>

#include "engine/core/Vector3.h"
#include "engine/physics/CollisionMesh.h"

class btConvexHullShape;

namespace engine {

class Collider;

struct ConvexMeshShape {
    // A hull of the mesh's distinct vertices at this scale (a slab's caps and sides share
    // corners, so 6n vertices give 2n hull points).
    static std::unique_ptr<btConvexHullShape> Create(const CollisionMesh& mesh, Vector3 scale);
    // Whether the nearest body on the collider's object or above it is dynamic.
    static bool OnDynamicBody(const Collider& collider);
};

}  // namespace engine
