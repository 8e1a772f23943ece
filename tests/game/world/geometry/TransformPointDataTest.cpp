/*
 * Checks a point and normal that are stored in a transform's local space and turned back into
 * world space on request. Because the world values are worked out at each call, they follow later
 * moves, turns and scaling of the transform and its parent. Once the transform is destroyed the
 * reads fall back to fixed values. Equality compares the transform, the position within a
 * tolerance and the normal.
 */
#include "game/world/geometry/TransformPointData.h"

#include <gtest/gtest.h>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vector3;

class TransformPointDataTest : public testing_support::TestWorld {};

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST_F(TransformPointDataTest, ConstructorsSetTheirDefaults) {
    TransformPointData none;
    EXPECT_EQ(none.Transform(), nullptr);
    EXPECT_EQ(none.localPos, Vector3::zero());
    EXPECT_EQ(none.localNormal, Vector3::zero());
    EXPECT_TRUE(none.IsValid);

    auto* go = engine::GameObject::Create("Spawn");
    go->transform()->SetPosition({2, 3, 0});
    TransformPointData origin(go->transform());
    EXPECT_EQ(origin.localPos, Vector3::zero());
    // A transform without a normal gets up, while the default constructor leaves the normal at
    // zero.
    EXPECT_EQ(origin.localNormal, Vector3::up());
    EXPECT_TRUE(origin.IsValid);
    ExpectNear(origin.WorldPos(), {2, 3, 0});
}

TEST_F(TransformPointDataTest, NormalIsStoredInLocalSpaceWithScale) {
    auto* go = engine::GameObject::Create("Wall");
    go->transform()->SetLocalScale({2, 1, 1});
    // The position is passed in local space but the normal in world space. With an x scale of 2
    // the normal (1, 0, 0) is stored as (0.5, 0, 0), and the scale brings it back to length 1 when
    // read.
    TransformPointData point(go->transform(), {0.5f, 0, 0}, {1, 0, 0});
    ExpectNear(point.localNormal, {0.5f, 0, 0});
    ExpectNear(point.WorldNormal(), {1, 0, 0});
    ExpectNear(point.WorldPos(), {1, 0, 0});

    go->transform()->SetRotation(engine::Quaternion::Euler(0, 0, 90));
    ExpectNear(point.WorldNormal(), {0, 1, 0});
    ExpectNear(point.WorldPos(), {0, 1, 0});
}

TEST_F(TransformPointDataTest, FollowsItsTransformAndItsParent) {
    auto* platform = engine::GameObject::Create("Platform");
    auto* board = engine::GameObject::Create("Board");
    board->transform()->SetParent(platform->transform());
    board->transform()->SetLocalPosition({1, 0, 0});
    TransformPointData point(board->transform(), {0, 0.5f, 0}, {0, 1, 0});
    ExpectNear(point.WorldPos(), {1, 0.5f, 0});
    platform->transform()->SetPosition({3, 0, 0});
    // The board's local 1 plus the platform's 3 gives x = 4, with nothing updated on the point
    // itself.
    ExpectNear(point.WorldPos(), {4, 0.5f, 0});
    board->transform()->Translate({0, 2, 0});
    ExpectNear(point.WorldPos(), {4, 2.5f, 0});
}

TEST_F(TransformPointDataTest, DestroyedTransformReadsAsOriginAndUp) {
    auto* go = engine::GameObject::Create("Crate");
    go->transform()->SetPosition({5, 5, 0});
    TransformPointData point(go->transform(), {0, 1, 0}, {1, 0, 0});
    // Destroying at once lets the same test see the loss. The stored local position and normal are
    // ignored from then on, so the reads give zero and up, not (0, 1, 0) and (1, 0, 0).
    engine::DestroyImmediate(go);
    EXPECT_EQ(point.Transform(), nullptr);
    EXPECT_EQ(point.WorldPos(), Vector3::zero());
    EXPECT_EQ(point.WorldNormal(), Vector3::up());
}

TEST_F(TransformPointDataTest, EqualityTable) {
    auto* a = engine::GameObject::Create("A")->transform();
    auto* b = engine::GameObject::Create("B")->transform();
    struct Case {
        TransformPointData left, right;
        bool equal;
        const char* what;
    };
    TransformPointData invalid(a, {0, 0, 0}, {0, 1, 0});
    invalid.IsValid = false;
    // The two distance cases bracket the tolerance: a squared distance of 0.0009 still counts as
    // equal and 0.0016 does not.
    const Case cases[] = {
        {{a, {0, 0, 0}, {0, 1, 0}}, {a, {0.03f, 0, 0}, {0, 1, 0}}, true, "0.03 apart (squared 0.0009)"},
        {{a, {0, 0, 0}, {0, 1, 0}}, {a, {0.04f, 0, 0}, {0, 1, 0}}, false, "0.04 apart (squared 0.0016)"},
        {{a, {0, 0, 0}, {0, 1, 0}}, {a, {0, 0, 0}, {0, -1, 0}}, false, "opposite normals"},
        {{a, {0, 0, 0}, {0, 1, 0}}, {b, {0, 0, 0}, {0, 1, 0}}, false, "different transforms"},
        {{a, {0, 0, 0}, {0, 1, 0}}, invalid, true, "IsValid is not compared"},
        {TransformPointData(), TransformPointData(), true, "two missing transforms"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.left.Equals(c.right), c.equal) << c.what;
        // Equality must not depend on which side asks, so each pair is compared both ways.
        EXPECT_EQ(c.right.Equals(c.left), c.equal) << c.what;
        // Equal points must share a hash. The pair 0.03 apart is equal too, so the hash cannot
        // tell their positions apart. The pair without transforms is left out of this check.
        if (c.equal && c.left.Transform()) {
            EXPECT_EQ(c.left.GetHashCode(), c.right.GetHashCode()) << c.what;
        }
    }
}

}  // namespace
