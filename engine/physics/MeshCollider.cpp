/*
 * Turns a collision mesh into a Bullet shape: an empty one for unusable data, a triangle tree for
 * a mesh that stays put, or a convex shape. PhysicsWorld compares ShapeHash with the hash of the
 * built shape to learn when to build again.
 */
#include "engine/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/ConvexMeshShape.h"
#include "engine/runtime/GameObject.h"

namespace engine {
namespace {

// The triangles, filled before the shape that reads them is built.
struct MeshStorage {
    MeshStorage(const CollisionMesh& m, Vector3 scale) : triangles(true, false) {
        // Stops before an incomplete triple: 7 indices give the triangles at 0 and 3, and the last
        // index is dropped.
        for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
            auto at = [&](size_t k) {
                return ToBt(Vector3::Scale(m.vertices[static_cast<size_t>(m.indices[i + k])], scale));
            };
            triangles.addTriangle(at(0), at(1), at(2), false);
        }
    }
    btTriangleMesh triangles;
};

// A triangle-mesh shape that owns its triangles.
class OwnedTriangleMeshShape : private MeshStorage, public btBvhTriangleMeshShape {
public:
    // MeshStorage must stay the first base. Bases are built in order and destroyed in reverse, and
    // the Bullet shape keeps a pointer to the triangles.
    OwnedTriangleMeshShape(const CollisionMesh& m, Vector3 scale)
        : MeshStorage(m, scale), btBvhTriangleMeshShape(&triangles, true, true) {}
};

}  // namespace

REFLECT_TYPE(MeshCollider);

void MeshCollider::Reflect(TypeBuilder<MeshCollider>& t) {
    t.Base<Collider>().Field("mesh", &MeshCollider::mesh_).Field("convex", &MeshCollider::convex_);
}

void MeshCollider::SetMesh(CollisionMesh mesh) {
    mesh_ = std::move(mesh);
    ++revision_;
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(Vector3 scale) const {
    // Only the convex flag excuses missing indices, since a hull needs just the points.
    if (!mesh_.IsValid() || mesh_.vertices.empty() || (!convex_ && mesh_.indices.empty())) {
        if (!mesh_.IsValid()) Log::Error("MeshCollider on '" + gameObject()->name() + "': mesh indices out of range");
        return std::make_unique<btEmptyShape>();
    }
    if (!convex_ && !ConvexMeshShape::OnDynamicBody(*this)) return std::make_unique<OwnedTriangleMeshShape>(mesh_, scale);
    return ConvexMeshShape::Create(mesh_, scale);
}

size_t MeshCollider::ShapeHash() const {
    size_t h = HashCombine(4, static_cast<float>(revision_));
    // Included because a change of the body's kind switches between triangles and hull with the
    // mesh untouched.
    h = HashCombine(h, convex_ || ConvexMeshShape::OnDynamicBody(*this) ? 1.0f : 0.0f);
    h = HashCombine(h, static_cast<float>(mesh_.vertices.size()));
    return HashCombine(h, static_cast<float>(mesh_.indices.size()));
}

}  // namespace engine
