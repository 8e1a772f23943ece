#pragma once
// MeshCollider: a triangle mesh, or its convex hull when `convex` is set or when it rides a
// dynamic body (a triangle mesh cannot move under the solver, and two of them never collide).
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionMesh.h"

namespace engine {

class MeshCollider : public Collider {
public:
    const CollisionMesh& mesh() const { return mesh_; }
    void SetMesh(CollisionMesh mesh);
    bool convex() const { return convex_; }
    void SetConvex(bool convex) { convex_ = convex; }

    static void Reflect(TypeBuilder<MeshCollider>& t);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const override;
    size_t ShapeHash() const override;

private:
    CollisionMesh mesh_;
    bool convex_ = false;
    unsigned revision_ = 0;  // grows with SetMesh, so the shape hash needs no walk over the mesh
};

}  // namespace engine
