// Object ignore pairs: whole hierarchies that never meet, colliders added later included,
// holding while colliders come and go, until undone or cleared.
#include "engine/physics/IgnorePairs.h"

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/GameObject.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using namespace engine;
using physics_test::kStep;

// Pairs of objects are told to ignore each other, and a crate falling onto a floor shows whether
// they do: it either drops below the floor or comes to rest at 0.5. The setup places both before
// each test, and the falls run whole frames, so colliders added, disabled or enabled between
// frames are taken in. The last test works on a separate set of pairs and asks it directly,
// without any simulation.
class IgnorePairsTest : public physics_test::PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        // The floor is 1 thick and centred at -0.5, which puts its top at y = 0.
        floor = MakeBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
        crate = MakeBox("Crate", {0, 2, 0});
        body = crate->AddComponent<RigidBody>();
    }
    // Where the crate is after falling for a second.
    float FallFor(float seconds = 1.0f) {
        // Each frame lasts one physics step. The count is cut to a whole number, so a time that is
        // not a multiple of the step runs slightly short.
        Frames(static_cast<int>(seconds / kStep), kStep);
        return crate->transform()->position().y;
    }

    GameObject* floor = nullptr;
    GameObject* crate = nullptr;
    RigidBody* body = nullptr;
};

TEST_F(IgnorePairsTest, AnIgnoredPairFallsThroughAndMeetsAgainOnceUndone) {
    Physics::IgnoreCollision(crate, floor);
    // The objects are named in the opposite order from the call above, since a pair has no
    // direction.
    EXPECT_TRUE(Physics::GetIgnoreCollision(floor, crate));
    // A free fall of one second covers about 4.9 m, from 2 to about -2.9, well below the bound.
    EXPECT_LT(FallFor(), -1.0f) << "through the floor";
    // The crate has to be lifted back and stopped before the pair is undone, because it is now
    // under the floor and moving fast.
    crate->transform()->SetPosition({0, 2, 0});
    body->SetVelocity({});
    Physics::IgnoreCollision(crate, floor, false);
    EXPECT_FALSE(Physics::GetIgnoreCollision(crate, floor));
    EXPECT_NEAR(FallFor(2.0f), 0.5f, 0.05f) << "resting on the floor";
}

TEST_F(IgnorePairsTest, CollidersAddedLaterOrReEnabledAreIgnoredToo) {
    // The pair is set before the lid and patch exist, so ignoring must follow the objects and not
    // a list of the colliders they had at the time.
    Physics::IgnoreCollision(crate, floor);
    auto* lid = GameObject::Create("Lid");
    lid->transform()->SetParent(crate->transform(), false);
    lid->transform()->SetLocalPosition({0, -1, 0});  // below the crate: the first to reach the floor
    lid->AddComponent<BoxCollider>()->SetSize({2, 0.2f, 2});
    auto* patch = GameObject::Create("Patch");
    patch->transform()->SetParent(floor->transform(), false);
    patch->AddComponent<BoxCollider>()->SetSize({10, 1, 10});
    Frame(kStep);
    // A frame runs with the collider off and the next begins with it on again, so the ignoring has
    // to survive its leaving and returning.
    crate->GetComponent<BoxCollider>()->SetEnabled(false);
    Frame(kStep);
    crate->GetComponent<BoxCollider>()->SetEnabled(true);
    // Every pairing must be ignored to get this low. If just the lid met the floor, it would stop
    // with its centre at 0.1 and hold the crate at about 1.1.
    EXPECT_LT(FallFor(), -1.0f);
}

TEST_F(IgnorePairsTest, ClearingAnObjectEndsOnlyItsPairs) {
    auto* wall = MakeBox("Wall", {5, 0, 0});
    Physics::IgnoreCollision(crate, floor);
    Physics::IgnoreCollision(wall, floor);
    Physics::ClearIgnoredCollisions(crate);
    EXPECT_FALSE(Physics::GetIgnoreCollision(crate, floor));
    // The wall's pair also names the floor, so it would be lost if clearing the crate removed all
    // that its partner takes part in.
    EXPECT_TRUE(Physics::GetIgnoreCollision(wall, floor));
    EXPECT_NEAR(FallFor(2.0f), 0.5f, 0.05f);
}

TEST_F(IgnorePairsTest, PairsMatchAnyNamedObjectAboveEitherCollider) {
    IgnorePairs pairs;
    auto* root = GameObject::Create("Root");
    auto* mid = GameObject::Create("Mid");
    mid->transform()->SetParent(root->transform(), false);
    auto* leaf = GameObject::Create("Leaf");
    leaf->transform()->SetParent(mid->transform(), false);
    auto* leafCollider = leaf->AddComponent<BoxCollider>();
    auto* other = GameObject::Create("Other");
    auto* otherCollider = other->AddComponent<BoxCollider>();
    auto* floorCollider = floor->GetComponent<BoxCollider>();

    EXPECT_FALSE(pairs.Ignores(*leafCollider, *otherCollider));
    // The pair names the root, two levels above the collider, so a match needs a walk up through
    // the parents.
    pairs.Set(*root, *other, true);
    EXPECT_TRUE(pairs.Ignores(*leafCollider, *otherCollider));
    EXPECT_TRUE(pairs.Ignores(*otherCollider, *leafCollider));
    EXPECT_FALSE(pairs.Ignores(*leafCollider, *floorCollider));
    pairs.Set(*root, *other, true);  // twice is once
    // One removal, with the objects in the other order, has to undo both earlier calls: pairs are
    // not counted.
    pairs.Set(*other, *root, false);
    EXPECT_FALSE(pairs.Ignores(*leafCollider, *otherCollider));
    EXPECT_TRUE(pairs.empty());
    // This time the named object is in the middle of the hierarchy, showing that a match is not
    // limited to the collider's own object or its root.
    pairs.Set(*mid, *floor, true);
    pairs.Set(*mid, *mid, true);  // an object with itself means nothing
    EXPECT_TRUE(pairs.Ignores(*leafCollider, *floorCollider));
    pairs.Clear();
    EXPECT_FALSE(pairs.Ignores(*leafCollider, *floorCollider));
}

}  // namespace
