// The knife through real physics: sticking into wood, bouncing off metal, riding a moving
// platform, and leaving it again with the swipe's force.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/core/AnimationCurveScriptableObject.h"
#include "game/knife/Knife.h"
#include "game/knife/KnifeController.h"
#include "tests/game/knife/KnifeTestScene.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vector3;
using namespace knife_test;

// Flies knives built in code at box surfaces through stepped physics and reads the outcome from
// their events and state. The knives have no gravity, so a throw runs straight until it meets
// something. SetUp changes layer collisions in the Project singleton, which outlives a test, so
// TearDown resets them.
class KnifeThrowPhysicsTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        SetKnifeLayers();
        wood = materials.Make({.angleTolerance = 10.0f, .hardness = 0.3f}, "Wood");
        metal = materials.Make({.hardness = 1.0f}, "Metal");
        // Centre -0.5 and height 1 put the top of the floor at y = 0.
        floor = MakeSurface("Floor", {0, -0.5f, 0}, {40, 1, 1}, wood);
    }
    void TearDown() override {
        TestWorld::TearDown();
        engine::Project::Get().ResetToDefaults();
    }

    // A spinless knife stuck on the floor with its tip turned toward `tipDirection`.
    Knife* KnifeAt(Vector3 position, float zRotation) {
        Knife* knife = MakeKnife({.minForce = 0.5f, .maxStuckDepth = 0.2f}, position);
        knife->transform()->SetRotation(engine::Quaternion::Euler(0, 0, zRotation));
        // The point belongs to the floor's transform, not to its face, so it may lie in the air:
        // {0, 2, 0} is two units above the top. The knife counts as stuck without a first flight
        // and has room for the throw under test.
        knife->PlaceTo(PointOn(floor->transform(), position, Vector3::up()));
        return knife;
    }

    // The blade box is centred at -0.3 and is 0.6 long, so it ends at -0.6 on the knife's own y
    // axis.
    static Vector3 Tip(Knife* knife) { return knife->transform()->TransformPoint({0, -0.6f, 0}); }

    // Steps until the knife reacts to a contact (sticks or fails) or the frames run out.
    static bool RunUntilReaction(Knife* knife, int maxFrames = 240) {
        bool reacted = false;
        knife->ReactedToCollision.Subscribe([&](const CollisionInfo&) { reacted = true; });
        engine::Player::Get().RunUntil([&] { return reacted; }, maxFrames);
        return reacted;
    }

    // Owns what wood and metal point to. As a fixture member it is freed after TearDown, so
    // surfaces can hold raw pointers to the materials during the whole test.
    Materials materials;
    CollisionMaterial* wood = nullptr;
    CollisionMaterial* metal = nullptr;
    engine::GameObject* floor = nullptr;
};

TEST_F(KnifeThrowPhysicsTest, ThrownAtAWoodWallItSticksWithItsBladeInTheWall) {
    // The near face is at 6.5 - 0.5 = 6. The tip starts at x = 0.6, so it has 5.4 units to go,
    // about 0.36 s at speed 15 with a mass of 1.
    auto* wall = MakeSurface("WoodWall", {6.5f, 3, 0}, {1, 10, 1}, wood);
    Knife* knife = KnifeAt({0, 2, 0}, 90.0f);  // tip toward +x
    std::vector<std::string> collided;
    knife->Collided.Subscribe([&](const CollisionInfo& info) {
        collided.push_back(info.stuckObject->name() + (info.isStucked ? " stuck" : " bounced"));
    });

    knife->Throw({15, 0, 0}, Vector3::forward());
    ASSERT_TRUE(RunUntilReaction(knife));

    // Comparing the whole list also checks that the throw reported a single contact.
    EXPECT_EQ(collided, (std::vector<std::string>{"WoodWall stuck"}));
    EXPECT_TRUE(knife->IsStucked());
    EXPECT_FALSE(knife->IsFailed());
    EXPECT_TRUE(knife->rigidbody->isKinematic());
    EXPECT_EQ(knife->transform()->parent(), wall->transform());
    // Tip and root are 0.6 apart, so this check and the next hold the root between x = 5.4 and x =
    // 6.
    EXPECT_GT(Tip(knife).x, 6.0f) << "the tip is inside the wall";
    EXPECT_LT(knife->transform()->position().x, 6.0f) << "the handle stays out";
    for (const auto& go : knife->CollidersObjects()) EXPECT_EQ(go->layer(), Knife::DISABLED_LAYER);
}

TEST_F(KnifeThrowPhysicsTest, ThrownAtAMetalWallItBouncesBack) {
    MakeSurface("MetalWall", {6.5f, 3, 0}, {1, 10, 1}, metal);
    Knife* knife = KnifeAt({0, 2, 0}, 90.0f);
    std::vector<CollisionInfo> contacts;
    knife->Collided.Subscribe([&](const CollisionInfo& info) { contacts.push_back(info); });

    knife->Throw({15, 0, 0}, Vector3::forward());
    engine::Player::Get().RunUntil([&] { return !contacts.empty(); }, 240);
    ASSERT_FALSE(contacts.empty());
    // Physics gets three frames to turn the knife back before its velocity is read. More contacts
    // may arrive meanwhile, so the checks below use the first one.
    Frames(3);

    EXPECT_FALSE(contacts.front().isStucked);
    EXPECT_EQ(contacts.front().stuckObject->name(), "MetalWall");
    EXPECT_FLOAT_EQ(contacts.front().inertiaDepth, 0.0f) << "hardness 1 leaves no depth";
    EXPECT_FALSE(knife->IsStucked());
    EXPECT_LT(knife->rigidbody->velocity().x, 0.0f) << "it flies back from the wall";
    EXPECT_EQ(knife->transform()->parent(), nullptr);
}

TEST_F(KnifeThrowPhysicsTest, StuckOnAMovingPlatformItRidesAlongAndLeavesWithTheSwipe) {
    auto* platform = MakeSurface("Platform", {0, 5, 0}, {6, 0.5f, 1}, wood);
    auto* platformBody = platform->AddComponent<engine::RigidBody>();
    // Kinematic, so the knife's hit does not push the platform and the test can move it through
    // its transform.
    platformBody->SetIsKinematic(true);
    // The platform's underside is at 5 - 0.25 = 4.75 and the tip starts at 2.6.
    Knife* knife = KnifeAt({0, 2, 0}, 180.0f);  // tip up
    knife->Throw({0, 12, 0}, Vector3::forward());
    ASSERT_TRUE(RunUntilReaction(knife));
    ASSERT_TRUE(knife->IsStucked());
    ASSERT_EQ(knife->transform()->parent(), platform->transform());

    const Vector3 before = knife->transform()->position();
    // 60 steps of 0.05 add up to the 3 units expected below. Each step runs a frame, so physics
    // has a chance to knock the knife loose.
    for (int i = 1; i <= 60; ++i) {
        platform->transform()->SetPosition({0.05f * static_cast<float>(i), 5, 0});
        Frame();
    }
    const Vector3 moved = knife->transform()->position() - before;
    EXPECT_NEAR(moved.x, 3.0f, 1e-3f);
    EXPECT_NEAR(moved.y, 0.0f, 1e-3f);
    EXPECT_TRUE(knife->IsStucked()) << "the platform carries the knife, it does not knock it out";

    // Thrown again by a swipe: the curve's force times the mass, spinning the way of the
    // throw side (a leftward throw spins positive).
    InputRig rig(3.0f, {0, 4, -20});
    // A mass other than 1 tells force from velocity. The swipe {-3, -4} is 5 long and the curve
    // gives 3 per unit, so 15 times mass 2 is a force of 30, split as -18 and -24. Divided by the
    // mass, that is a velocity of -9 and -12.
    knife->rigidbody->SetMass(2.0f);
    knife->angularSpeed = 360.0f;
    rig.controller->SetKnife(knife);
    std::vector<engine::Vector2> forces;
    std::vector<float> spins;
    std::vector<CollisionMaterial*> left;
    knife->Throwed.Subscribe([&](Knife*, engine::Vector2 force, float spin, CollisionMaterial* from) {
        forces.push_back(force);
        spins.push_back(spin);
        left.push_back(from);
    });
    // Down and to the left, away from the platform's underside. Six frames cover the default
    // four-frame drag and the lift.
    rig.Swipe(knife->transform()->position(), {-3, -4});
    Frames(6);
    ASSERT_EQ(forces.size(), 1u);
    EXPECT_NEAR(forces[0].x, 3.0f * 5.0f * 2.0f * -0.6f, 0.05f);
    EXPECT_NEAR(forces[0].y, 3.0f * 5.0f * 2.0f * -0.8f, 0.05f);
    EXPECT_FLOAT_EQ(spins[0], 360.0f);
    EXPECT_EQ(left[0], wood) << "the material of the platform it left";
    Frames(2);  // the impulse acts in the next physics step
    const Vector3 v = knife->rigidbody->velocity();
    EXPECT_NEAR(v.x, -9.0f, 0.05f) << "impulse / mass";
    EXPECT_NEAR(v.y, -12.0f, 0.05f);
    EXPECT_GT(knife->rigidbody->angularVelocity().z, 0.0f);
    EXPECT_EQ(knife->transform()->parent(), nullptr);
}

}  // namespace
