#include "engine/physics/ConvexMeshShape.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <vector>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/GameObject.h"

namespace engine {

std::unique_ptr<btConvexHullShape> ConvexMeshShape::Create(const CollisionMesh& mesh, Vector3 scale) {
    // First occurrences in mesh order, so a mesh without repeats gives the same hull as before.
    std::vector<Vector3> points;
    points.reserve(mesh.vertices.size());
    for (const Vector3& v : mesh.vertices) {
        const Vector3 p = Vector3::Scale(v, scale);
        const bool seen = std::any_of(points.begin(), points.end(),
                                      [&](const Vector3& q) { return q.x == p.x && q.y == p.y && q.z == p.z; });
        if (!seen) points.push_back(p);
    }
    auto hull = std::make_unique<btConvexHullShape>();
    hull->setMargin(btScalar(0.005));  // Bullet rounds hulls outwards by their margin
    for (const Vector3& p : points) hull->addPoint(ToBt(p), false);
    hull->recalcLocalAabb();
    return hull;
}

bool ConvexMeshShape::OnDynamicBody(const Collider& collider) {
    const RigidBody* body = collider.gameObject()->GetComponentInParent<RigidBody>(true);
    return body && !body->isKinematic();
}

}  // namespace engine
