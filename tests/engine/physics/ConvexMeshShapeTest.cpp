// Mesh colliders on dynamic bodies collide as their convex hulls: a falling triangle-mesh slab
// lands on a static triangle-mesh floor instead of passing through it.
#include "engine/physics/ConvexMeshShape.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using ConvexMeshShapeTest = PhysicsFixture;

// Triangle-mesh boxes are put through the convex hull code, first directly, to check the hull's
// corners and scaled bounds, and then through mesh colliders on bodies. The world tests drop a
// slab on a floor and read its resting height, and the last test asks, without stepping, which
// colliders count as being on a dynamic body. Whether a collider becomes a hull depends on the
// body on its object or above it, so the helpers make bare colliders and each test adds the bodies
// it needs.
CollisionMesh BoxMesh(Vector3 size) {
    auto mesh = Mesh::Box(size);
    CollisionMesh m;
    m.vertices = mesh->vertices();
    m.indices = mesh->triangles();
    return m;
}

// The object comes back without a body and acts as static geometry unless the caller adds one.
GameObject* MakeMeshBox(const std::string& name, Vector3 position, Vector3 size) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->AddComponent<MeshCollider>()->SetMesh(BoxMesh(size));
    return go;
}

TEST_F(ConvexMeshShapeTest, TheHullKeepsEachCornerOnceAtItsScale) {
    const CollisionMesh box = BoxMesh({1, 2, 3});
    // This guards the check below: if the source had just eight vertices, a hull of eight points
    // would not show that repeats were merged.
    ASSERT_GT(box.vertices.size(), 8u) << "the faces repeat their corners";
    auto hull = ConvexMeshShape::Create(box, {2, 1, 1});
    ASSERT_EQ(hull->getNumPoints(), 8);
    btVector3 lo, hi;
    // With the identity transform the bounds are centred on the origin, so each one is half a side
    // times its scale: 1 * 2 / 2 = 1 in x and 3 * 1 / 2 = 1.5 in z.
    hull->getAabb(btTransform::getIdentity(), lo, hi);
    // Bullet pads the box by the hull's margin.
    EXPECT_NEAR(hi.x(), 1.0f, 0.02f) << "half of 1 wide, scaled by 2";
    EXPECT_NEAR(hi.y(), 1.0f, 0.02f);
    EXPECT_NEAR(hi.z(), 1.5f, 0.02f);
    EXPECT_NEAR(lo.z(), -1.5f, 0.02f);
}

TEST_F(ConvexMeshShapeTest, AMeshOnADynamicBodyLandsOnAStaticMesh) {
    MakeMeshBox("Floor", {0, 0, 0}, {10, 1, 10});
    GameObject* slab = MakeMeshBox("Slab", {0, 3, 0}, {1, 1, 1});
    AddBody(slab, 1.0f);
    Step(150);
    // The floor's top is at 0.5 and the slab reaches 0.5 below its centre, so it rests at 1.0.
    EXPECT_NEAR(slab->transform()->position().y, 1.0f, 0.05f) << "it rests on the floor";
}

TEST_F(ConvexMeshShapeTest, AKinematicMeshMadeDynamicLaterIsRebuiltAsItsHull) {
    MakeMeshBox("Floor", {0, 0, 0}, {10, 1, 10});
    GameObject* slab = MakeMeshBox("Slab", {0, 3, 0}, {1, 1, 1});
    RigidBody* body = AddBody(slab, 1.0f, true, true);
    Step(10);
    // Gravity is on, yet a kinematic body must not fall. This also shows that the collider was in
    // use as kinematic before the switch.
    EXPECT_NEAR(slab->transform()->position().y, 3.0f, 1e-4f);
    // The shape in use was made for a kinematic body. Unless the switch replaces it with a hull,
    // the slab would go on falling through the triangle-mesh floor.
    body->SetIsKinematic(false);
    Step(150);
    EXPECT_NEAR(slab->transform()->position().y, 1.0f, 0.05f);
}

TEST_F(ConvexMeshShapeTest, OnlyADynamicBodyAboveMakesAMeshConvex) {
    GameObject* none = MakeMeshBox("Static", {0, 0, 0}, {1, 1, 1});
    GameObject* kinematic = MakeMeshBox("Kinematic", {3, 0, 0}, {1, 1, 1});
    AddBody(kinematic, 1.0f, false, true);
    GameObject* parent = GameObject::Create("Body");
    AddBody(parent, 1.0f, false, false);
    GameObject* child = MakeMeshBox("Child", {6, 0, 0}, {1, 1, 1});
    // The child has no body of its own, so the answer for it has to come from looking up the
    // hierarchy to its parent.
    child->transform()->SetParent(parent->transform());
    EXPECT_FALSE(ConvexMeshShape::OnDynamicBody(*none->GetComponent<MeshCollider>()));
    EXPECT_FALSE(ConvexMeshShape::OnDynamicBody(*kinematic->GetComponent<MeshCollider>()));
    EXPECT_TRUE(ConvexMeshShape::OnDynamicBody(*child->GetComponent<MeshCollider>()));
}

}  // namespace
}  // namespace physics_test
