/*
 * Registers the mesh's arrays for reflection and checks that indices form whole triangles over
 * existing vertices; an empty mesh passes.
 */
#include "engine/physics/CollisionMesh.h"

namespace engine {

void CollisionMesh::Reflect(TypeBuilder<CollisionMesh>& t) {
    t.Field("vertices", &CollisionMesh::vertices).Field("indices", &CollisionMesh::indices);
}

bool CollisionMesh::IsValid() const {
    if (indices.size() % 3 != 0) return false;
    for (int i : indices)
        if (i < 0 || static_cast<size_t>(i) >= vertices.size()) return false;
    return true;
}

}  // namespace engine
