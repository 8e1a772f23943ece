/*
 * Extrudes the outline into a mesh and copies its vertices and triangles into the shape of a mesh
 * collider. Generate runs at Awake and can be called again after the points change.
 */
#include "game/world/objects/PolygonCollider.h"

#include "engine/runtime/GameObject.h"
#include "game/world/geometry/PolygonMeshGenerator.h"

void PolygonCollider::Generate() {
    std::shared_ptr<engine::Mesh> mesh =
        Shard::PolygonMeshGenerator::CreateMesh(points, width, engine::Vector2::one());
    // A collider that was assigned or made earlier is reused, so repeated calls do not pile up
    // components.
    if (!meshCollider) meshCollider = gameObject()->AddComponent<engine::MeshCollider>();
    // Set before the mesh, so the collider already knows the convexity when the shape arrives.
    meshCollider->SetConvex(convex);
    // The engine cooks every mesh the same way, so COOKING_OPTIONS has nothing to set.
    engine::CollisionMesh collisionMesh;
    collisionMesh.vertices = mesh->vertices();
    collisionMesh.indices = mesh->triangles();
    meshCollider->SetMesh(std::move(collisionMesh));
}

void PolygonCollider::Reflect(engine::TypeBuilder<PolygonCollider>& t) {
    t.Base<BasePolygon>()
        .Field("width", &PolygonCollider::width)
        .Field("convex", &PolygonCollider::convex)
        .Field("meshCollider", &PolygonCollider::meshCollider);
}

REFLECT_TYPE(PolygonCollider);
