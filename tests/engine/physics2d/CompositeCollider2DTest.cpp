// CompositeCollider2D: the merged outline of its children's polygons and boxes.
#include "engine/physics2d/CompositeCollider2D.h"

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/runtime/GameObject.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace engine;

// Builds an L from a polygon child and a box child under one root, then queries the composite that
// merges them. The cases in kEll are written in the root's plane, and ExpectPoints shifts both
// query and answer, so one table serves the L at the origin and after a move. Other tests disable
// or move a child, or give the composite paths of its own, and query at once without running a
// frame in between.
struct PointCase {
    Vector2 point;  // in the composite's local plane
    bool inside;
    Vector2 closest;
};

// The same L as the plain geometry test, from a polygon child and a box child.
class CompositeCollider2DTest : public testing_support::TestWorld {
protected:
    // The foot covers x 0 to 2 and y 0 to 1. The 1 by 2 box centred at (0.5, 1) covers x 0 to 1
    // and y 0 to 2. They share a unit square, so the merged area is 2 + 2 - 1 = 3.
    void SetUp() override {
        TestWorld::SetUp();
        root = GameObject::Create("Level");
        // The composite is added before its children exist, so it has to pick up colliders that
        // arrive later.
        composite = root->AddComponent<CompositeCollider2D>();
        GameObject* foot = GameObject::Create("Foot");
        foot->transform()->SetParent(root->transform(), false);
        foot->AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {2, 0}, {2, 1}, {0, 1}});
        upright = GameObject::Create("Upright");
        upright->transform()->SetParent(root->transform(), false);
        upright->transform()->SetLocalPosition({0.5f, 1.0f, 0});
        auto* box = upright->AddComponent<BoxCollider2D>();
        box->SetSize({1, 2});
    }
    void ExpectPoints(const std::vector<PointCase>& cases, Vector3 shift = Vector3::zero()) const {
        for (const PointCase& c : cases) {
            SCOPED_TRACE(testing::Message() << "point " << c.point.x << ", " << c.point.y);
            // Going back to Vector2 drops z, so only the x and y of the shift reach the query.
            const Vector2 world = Vector2(Vector3(c.point) + shift);
            EXPECT_EQ(composite->OverlapPoint(world), c.inside);
            const Vector2 closest = composite->ClosestPoint(world);
            EXPECT_NEAR(closest.x, c.closest.x + shift.x, 1e-4f);
            EXPECT_NEAR(closest.y, c.closest.y + shift.y, 1e-4f);
        }
    }

    GameObject* root = nullptr;
    GameObject* upright = nullptr;
    CompositeCollider2D* composite = nullptr;
};

// For a point inside, the closest point is on the outline, not the point itself. (0.5, 0.95) is
// only 0.05 from the foot's top at y = 1, but that stretch is buried in the union, so the answer
// is the left side, 0.5 away.
const std::vector<PointCase> kEll = {
    {{0.5f, 0.3f}, true, {0.5f, 0.0f}},    {{0.5f, 0.95f}, true, {0.0f, 0.95f}},
    {{0.7f, 1.5f}, true, {1.0f, 1.5f}},    {{1.6f, 1.4f}, false, {1.6f, 1.0f}},
    {{1.0f, 1.5f}, true, {1.0f, 1.5f}},    {{2.0f, 0.5f}, true, {2.0f, 0.5f}},
    {{3.0f, 0.5f}, false, {2.0f, 0.5f}},   {{0.5f, 2.5f}, false, {0.5f, 2.0f}},
};

TEST_F(CompositeCollider2DTest, MergesItsChildrenIntoOneConcaveOutline) {
    ExpectPoints(kEll);
    EXPECT_EQ(composite->sources().size(), 2u);
    EXPECT_EQ(composite->worldShape().polygonCount(), 1);
    const Bounds b = composite->bounds();
    EXPECT_EQ(b.min(), Vector3(0, 0, 0));
    EXPECT_EQ(b.max(), Vector3(2, 2, 0));
}

TEST_F(CompositeCollider2DTest, FollowsItsTransformIgnoringZ) {
    root->transform()->SetPosition({10, -3, 7});
    // The shift leaves z at 0 because queries are flat; the root's z of 7 shows only in the
    // bounds.
    ExpectPoints(kEll, {10, -3, 0});
    EXPECT_NEAR(composite->bounds().center.z, 7.0f, 1e-6f);
}

TEST_F(CompositeCollider2DTest, ChildChangesReshapeIt) {
    // Only the upright covers (0.5, 1.5), so this point shows whether the box is part of the
    // union.
    upright->GetComponent<BoxCollider2D>()->SetEnabled(false);
    EXPECT_FALSE(composite->OverlapPoint({0.5f, 1.5f}));
    upright->GetComponent<BoxCollider2D>()->SetEnabled(true);
    // The box now spans x 1 to 2, which empties the old place and fills (1.5, 1.5).
    upright->transform()->SetLocalPosition({1.5f, 1.0f, 0});  // the upright moves to the right end
    EXPECT_FALSE(composite->OverlapPoint({0.5f, 1.5f}));
    EXPECT_TRUE(composite->OverlapPoint({1.5f, 1.5f}));
}

TEST_F(CompositeCollider2DTest, OwnPathsJoinTheUnion) {
    // This unit square shares the foot's right edge and raises the area from 3 to 4. With that
    // edge gone, (2, 0.4) is nearest the bottom, 0.4 away, rather than the top, 0.6 away.
    composite->SetPaths({{{2, 0}, {3, 0}, {3, 1}, {2, 1}}});
    EXPECT_TRUE(composite->OverlapPoint({2.5f, 0.5f}));
    EXPECT_EQ(composite->ClosestPoint({2.0f, 0.4f}), Vector2(2.0f, 0.0f)) << "x = 2 is a seam now";
    EXPECT_NEAR(composite->worldShape().area(), 4.0f, 1e-5f);
}

}  // namespace
