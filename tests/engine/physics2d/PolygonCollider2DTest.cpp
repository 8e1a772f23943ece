// PolygonCollider2D and BoxCollider2D: paths, holes, offsets and transforms.
#include "engine/physics2d/PolygonCollider2D.h"

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/runtime/GameObject.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace engine;

using PolygonCollider2DTest = testing_support::TestWorld;

// The offset of 10 moves the outer square to x 10 to 14 and the hole to x 11 to 13. So (10.5, 2)
// lies in the left wall, and (0.5, 2) is where that wall would be without the offset.
TEST_F(PolygonCollider2DTest, PathsWithAHoleAndAnOffset) {
    GameObject* go = GameObject::Create("Frame");
    auto* polygon = go->AddComponent<PolygonCollider2D>();
    polygon->SetPath(0, {{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    polygon->SetPath(1, {{1, 1}, {3, 1}, {3, 3}, {1, 3}});
    polygon->SetOffset({10, 0});
    EXPECT_EQ(polygon->pathCount(), 2);
    EXPECT_TRUE(polygon->OverlapPoint({10.5f, 2}));
    EXPECT_FALSE(polygon->OverlapPoint({12, 2})) << "inside the hole";
    EXPECT_FALSE(polygon->OverlapPoint({0.5f, 2})) << "the offset moved it";
    // The query is in the hole, 0.4 below its top edge and 1 from either side, so the hole's edge
    // answers.
    EXPECT_EQ(polygon->ClosestPoint({12, 2.6f}), Vector2(12, 3));
    // Dropping the second path fills the hole.
    polygon->SetPathCount(1);
    EXPECT_TRUE(polygon->OverlapPoint({12, 2})) << "changes show at once";
}

TEST_F(PolygonCollider2DTest, RotatedAndScaledByItsTransform) {
    GameObject* go = GameObject::Create("Box");
    go->transform()->SetPositionAndRotation({0, 0, 3}, Quaternion::AngleAxis(90, Vector3::forward()));
    go->transform()->SetLocalScale({2, 1, 1});
    auto* box = go->AddComponent<BoxCollider2D>();
    box->SetSize({1, 1});
    // Scaled to 2 x 1 in local x and y, then turned a quarter: 1 wide and 2 tall in the world.
    EXPECT_TRUE(box->OverlapPoint({0, 0.9f}));
    // Scaling after the turn would make the box 2 wide and 1 tall, and both point tests would come
    // out the other way.
    EXPECT_FALSE(box->OverlapPoint({0.9f, 0}));
    const Bounds b = box->bounds();
    EXPECT_NEAR(b.size().x, 1.0f, 1e-5f);
    EXPECT_NEAR(b.size().y, 2.0f, 1e-5f);
    EXPECT_NEAR(b.center.z, 3.0f, 1e-6f);
    // This point is inside: the right edge at x = 0.5 is 0.3 away and the top at y = 1 is 0.5
    // away.
    const Vector2 closest = box->ClosestPoint({0.2f, 0.5f});
    EXPECT_NEAR(closest.x, 0.5f, 1e-5f);
    EXPECT_NEAR(closest.y, 0.5f, 1e-5f);
}

}  // namespace
