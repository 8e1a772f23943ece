#pragma once
// CollisionMesh: the triangles a MeshCollider collides with, in the object's local space.
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/core/Vector3.h"

namespace engine {

struct CollisionMesh {
    std::vector<Vector3> vertices;
    std::vector<int> indices;  // three per triangle, into vertices

    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
    // Indices all in range and a whole number of triangles.
    bool IsValid() const;

    static void Reflect(TypeBuilder<CollisionMesh>& t);
};

}  // namespace engine
