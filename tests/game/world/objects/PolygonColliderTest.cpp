/*
 * Checks that PolygonCollider turns an outline of 2D points into a MeshCollider slab centred on z
 * = 0. The points are set while the object is inactive, because the mesh is generated on
 * activation. A later change of the convex flag is applied by calling Generate, which keeps the
 * same collider component.
 */
#include "game/world/objects/PolygonCollider.h"

#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "engine/runtime/GameObject.h"
#include "tests/support/TestWorld.h"

namespace {

class PolygonColliderTest : public testing_support::TestWorld {};

TEST_F(PolygonColliderTest, GeneratesAThinSlabColliderOnCreation) {
    auto* go = engine::GameObject::Create("Blade");
    go->SetActive(false);
    auto* poly = go->AddComponent<PolygonCollider>();
    poly->Points() = {{0, -0.1f}, {1, 0}, {0, 0.1f}};
    poly->width = 0.04f;
    go->SetActive(true);

    engine::MeshCollider* collider = go->GetComponent<engine::MeshCollider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(poly->MeshCollider(), collider);
    EXPECT_TRUE(collider->convex());
    // Two caps of 3 vertices and 3 sides of 4 give 6 + 12 = 18. The 2 cap triangles and 6 side
    // triangles give 8 * 3 = 24 indices.
    EXPECT_EQ(collider->mesh().vertices.size(), 18u);
    EXPECT_EQ(collider->mesh().indices.size(), 24u);
    EXPECT_TRUE(collider->mesh().IsValid());
    float minZ = 1, maxZ = -1;
    for (const auto& v : collider->mesh().vertices) {
        minZ = std::min(minZ, v.z);
        maxZ = std::max(maxZ, v.z);
    }
    EXPECT_FLOAT_EQ(minZ, -0.02f);
    EXPECT_FLOAT_EQ(maxZ, 0.02f);

    // The ray along the blade's axis meets its tip.
    engine::RaycastHit hit;
    // No frame has run since activation, so the collider must be open to queries at once.
    EXPECT_TRUE(engine::Physics::Raycast({3, 0, 0}, {-1, 0, 0}, hit, 10));
    EXPECT_NEAR(hit.point.x, 1.0f, 0.05f);
}

TEST_F(PolygonColliderTest, RegenerateReusesItsColliderAndFollowsConvexFlag) {
    auto* go = engine::GameObject::Create("Blade");
    go->SetActive(false);
    auto* poly = go->AddComponent<PolygonCollider>();
    poly->Points() = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    go->SetActive(true);
    poly->convex = false;
    poly->Generate();
    EXPECT_EQ(go->GetComponents<engine::MeshCollider>().size(), 1u);
    EXPECT_FALSE(poly->MeshCollider()->convex());
    // The same sum for four points: 2 * 4 cap vertices plus 4 * 4 side vertices.
    EXPECT_EQ(poly->MeshCollider()->mesh().vertices.size(), 24u);
}

}  // namespace
