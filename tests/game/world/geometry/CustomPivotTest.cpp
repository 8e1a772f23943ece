/*
 * Checks how a pivot, stored as a local point and an angle, is read in world space and used to
 * place its whole object. MakePivot builds the object unrotated and a test may then turn it.
 * MoveAndRotateTo replaces that rotation, then puts the pivot on another pivot, on a bare point or
 * on a point with a normal.
 */
#include "game/world/geometry/CustomPivot.h"

#include <gtest/gtest.h>

#include "engine/runtime/GameObject.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vector3;

class CustomPivotTest : public testing_support::TestWorld {
protected:
    CustomPivot* MakePivot(const char* name, Vector3 position, Vector3 local, float rotation) {
        auto* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(position);
        auto* p = go->AddComponent<CustomPivot>();
        p->localPosition = local;
        p->rotation = rotation;
        return p;
    }
};

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(CustomPivotTest, PositionIsTheLocalPointInWorldSpace) {
    CustomPivot* p = MakePivot("Log", {1, 2, 0}, {0, 1, 0}, 0);
    p->transform()->SetRotation(engine::Quaternion::Euler(0, 0, 90));
    // The quarter turn takes local (0, 1) to (-1, 0), and adding the position (1, 2) gives (0, 2).
    ExpectNear(p->Position(), {0, 2, 0});
}

TEST_F(CustomPivotTest, KnifePivotLandsOnTargetPivotKeepingItsZ) {
    CustomPivot* target = MakePivot("Target", {5, 5, 2}, {0, 0, 0}, 30);
    CustomPivot* knife = MakePivot("Knife", {0, 0, 0}, {0, -1, 0}, 0);
    knife->transform()->SetRotation(engine::Quaternion::Euler(0, 0, 77));  // any prior pose is dropped
    // The final angle is the knife's own 0 less the target's 30, read back as 330.
    knife->MoveAndRotateTo(*target);
    ExpectNear(knife->Position(), {5, 5, 0});
    EXPECT_NEAR(knife->transform()->position().z, 0.0f, 1e-5f);
    // Turned by -30 degrees about forward: the origin above the pivot swings to the right.
    EXPECT_NEAR(knife->transform()->eulerAngles().z, 330.0f, 1e-2f);
    ExpectNear(knife->transform()->position(), {5 + 0.5f, 5 + 0.8660254f, 0});
}

TEST_F(CustomPivotTest, MoveToPointUsesOwnAngle) {
    CustomPivot* knife = MakePivot("Knife", {0, 0, 1}, {0, -1, 0}, 90);
    knife->MoveAndRotateTo(Vector3{2, 3, 0});
    // The object keeps its z of 1 although the target point has z 0.
    ExpectNear(knife->Position(), {2, 3, 1});
    EXPECT_NEAR(knife->transform()->eulerAngles().z, 90.0f, 1e-2f);
}

TEST_F(CustomPivotTest, MoveToPointWithNormalStandsTheObjectOnIt) {
    CustomPivot* knife = MakePivot("Knife", {0, 0, 0}, {0, -1, 0}, 0);
    knife->MoveAndRotateTo(Vector3{4, 0, 0}, Vector3{1, 0, 0});
    ExpectNear(knife->transform()->up(), {1, 0, 0});
    ExpectNear(knife->Position(), {4, 0, 0});
    // The pivot sits one unit below the origin, so the origin ends one unit along the normal from
    // (4, 0).
    ExpectNear(knife->transform()->position(), {5, 0, 0});
}

}  // namespace
