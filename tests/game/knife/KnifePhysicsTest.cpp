// The stick-or-bounce test on synthetic contacts: angle window, depth against the blade's
// limits, the material's normal rules and hardness, and which blade and point win.
#include "game/knife/KnifePhysics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/GameObject.h"
#include "tests/game/knife/KnifeTestScene.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vector3;
using Normal = CollisionMaterial::NormalDirection;
using namespace knife_test;

using Contact = SyntheticContact;

// The tests here build contacts by hand and pass them straight to KnifePhysics::HandleCollision.
// None of them steps the world, so a result follows from the knife's pose, the surface and the
// contact that the test sets up.
class KnifePhysicsTest : public testing_support::TestWorld {
protected:
    // The index must be below the number of blades. The collider comes from the blade's own
    // object, which is how a hand-made contact point gets tied to a particular blade.
    engine::Collider* BladeCollider(Knife* knife, size_t i = 0) {
        return knife->blades[i].bladeObject->GetComponent<engine::Collider>();
    }
    // Relies on the knife having a child named "Handle"; the result of Find is dereferenced
    // unchecked. A point on this collider belongs to no blade.
    engine::Collider* HandleCollider(Knife* knife) {
        return knife->transform()->Find("Handle")->gameObject()->GetComponent<engine::Collider>();
    }
    // The knife's tip against the surface with the given contact normal, at `speed`.
    CollisionInfo Hit(Knife* knife, engine::GameObject* surface, Vector3 normal, float speed) {
        // The normal must have unit length, or the velocity would not have magnitude `speed`. With
        // normal (0, 1, 0) and speed 6 the contact gets (0, -6, 0), straight into the surface. The
        // contact point stays fixed, so turning the knife changes its angle but not where it hits.
        Contact c(
            surface,
            {Point(BladeCollider(knife), surface->GetComponent<engine::Collider>(), {0, -0.6f, 0}, normal)},
            -normal * speed);
        return KnifePhysics::HandleCollision(*knife, c.collision);
    }

    Materials materials;
};

TEST_F(KnifePhysicsTest, BladeDirectionIsTheRightAxisTurnedAboutForward) {
    Knife* knife = MakeKnife({.bladeRotations = {-90.0f, 0.0f, 90.0f}});
    // The right axis (1, 0, 0) turned by -90, 0 and 90 degrees about z gives down, right and up.
    const Vector3 expected[] = {{0, -1, 0}, {1, 0, 0}, {0, 1, 0}};
    for (size_t i = 0; i < 3; ++i) {
        const Vector3 d = knife->blades[i].Direction();
        EXPECT_NEAR(d.x, expected[i].x, 1e-5f) << i;
        EXPECT_NEAR(d.y, expected[i].y, 1e-5f) << i;
    }
    // A knife turned +90 degrees about z points its tip (down axis) along +x.
    knife->transform()->SetRotation(engine::Quaternion::Euler(0, 0, 90));
    // The direction must be worked out from the current transform: down, (0, -1, 0), turned by +90
    // degrees becomes (1, 0, 0). A direction cached before SetRotation would still point down.
    EXPECT_NEAR(knife->blades[0].Direction().x, 1.0f, 1e-5f);
}

// The cases fill this struct by position, so reordering or inserting fields shifts their values
// without always failing to compile.
struct StickCase {
    std::string name;
    MaterialSetup material;
    float knifeAngle;           // degrees the knife is turned about z from tip-down
    Vector3 normal;             // contact normal, out of the surface
    float surfaceAngle = 0.0f;  // degrees the surface object is turned about z
    float speed = 6.0f;
    bool stuck = false;
    // Still holds the computed depth when the knife bounces for being too shallow, but is 0 when
    // the angle or the normal rule rejects the contact.
    float depth = 0.0f;  // expected inertiaDepth
};

class StickTable : public KnifePhysicsTest, public ::testing::WithParamInterface<StickCase> {};

// Blade window 30 degrees, depth factor 1, depth limit 0.2, knife threshold 3 / 60: a depth
// is speed / 60 x (1 - hardness).
TEST_P(StickTable, DecidesStickOrBounce) {
    const StickCase& c = GetParam();
    // The threshold is the depth of speed 3, computed as the test computes it.
    Knife* knife = MakeKnife(
        {.stuckDepth = 3.0f * KnifePhysics::STUCK_DURATION, .bladeStuckAngle = 30.0f, .maxStuckDepth = 0.2f});
    knife->transform()->SetRotation(engine::Quaternion::Euler(0, 0, c.knifeAngle));
    auto* surface = MakeSurface("Surface", {0, -1, 0}, {4, 1, 1}, materials.Make(c.material));
    // Turning the object does not change the contact normal, which the case gives separately. The
    // cases that use 90 degrees here are those with the ObjectUp rule, which compares the object's
    // own up axis.
    surface->transform()->SetRotation(engine::Quaternion::Euler(0, 0, c.surfaceAngle));

    CollisionInfo info = Hit(knife, surface, c.normal, c.speed);

    EXPECT_EQ(info.isStucked, c.stuck);
    EXPECT_NEAR(info.inertiaDepth, c.depth, 1e-5f);
    EXPECT_EQ(info.knife.get(), knife);
    EXPECT_EQ(info.stuckObject.get(), surface);
    EXPECT_FALSE(info.kinematicKnife);
    // The record points into the knife's blade vector, so comparing addresses identifies the
    // blade. Adding blades after the hit could leave that pointer dangling.
    EXPECT_EQ(info.blade, &knife->blades[0]) << "the point's first blade even without a stick";
    EXPECT_NEAR(info.collisionVelocity.magnitude(), c.speed, 1e-4f);
}

const Vector3 kUp{0, 1, 0};
// Normal of a wall facing -x. A knife turned by 90 degrees points its tip along +x, so it meets
// this wall as squarely as an unturned knife meets a floor.
const Vector3 kLeft{-1, 0, 0};

// Speed 6 gives 6 / 60 = 0.1, above the 0.05 threshold. A tolerance of 10 widens the window to 40
// degrees, so 35 passes and -45 does not. Speed 3 gives exactly 0.05 and bounces, because the
// depth must exceed the threshold. Speed 60 gives 1 and is cut to 0.2. Hardness 0.5 turns speed 5
// into 2.5 / 60, about 0.042, which bounces but is still reported. A surface turned by 90 degrees
// has its up axis along -x, which matches kLeft and is square to kUp.
INSTANTIATE_TEST_SUITE_P(
    Contacts, StickTable,
    ::testing::Values(
        StickCase{"StraightIn", {}, 0, kUp, 0, 6, true, 0.1f},
        StickCase{"InsideTheBladeWindow", {}, 25, kUp, 0, 6, true, 0.1f},
        StickCase{"OutsideTheBladeWindow", {}, 35, kUp, 0, 6, false, 0.0f},
        StickCase{"ToleranceWidensTheWindow", {.angleTolerance = 10}, 35, kUp, 0, 6, true, 0.1f},
        StickCase{"OutsideEvenWithTolerance", {.angleTolerance = 10}, -45, kUp, 0, 6, false, 0.0f},
        StickCase{"DepthEqualToThresholdBounces", {}, 0, kUp, 0, 3, false, 0.05f},
        StickCase{"DepthAboveThresholdSticks", {}, 0, kUp, 0, 3.6f, true, 0.06f},
        StickCase{"DepthClampedToBladeMaximum", {}, 0, kUp, 0, 60, true, 0.2f},
        StickCase{"HardnessHalvesTheDepth", {.hardness = 0.5f}, 0, kUp, 0, 8, true, 4.0f / 60.0f},
        StickCase{"HardnessBelowThreshold", {.hardness = 0.5f}, 0, kUp, 0, 5, false, 2.5f / 60.0f},
        StickCase{"FullHardnessNeverSticks", {.hardness = 1.0f}, 0, kUp, 0, 60, false, 0.0f},
        StickCase{"WorldUpOnAFloorSticks", {.normalType = Normal::WorldUp}, 0, kUp, 0, 6, true, 0.1f},
        StickCase{"WorldUpOnAWallFailsTheNormalTest",
                  {.normalType = Normal::WorldUp},
                  90,
                  kLeft,
                  0,
                  6,
                  false,
                  0.0f},
        StickCase{"ObjectNormalOnAWallSticks", {}, 90, kLeft, 0, 6, true, 0.1f},
        StickCase{
            "ObjectUpAlongTheContactSticks", {.normalType = Normal::ObjectUp}, 90, kLeft, 90, 6, true, 0.1f},
        StickCase{
            "ObjectUpAcrossTheContactBounces", {.normalType = Normal::ObjectUp}, 0, kUp, 90, 6, false, 0.0f}),
    [](const ::testing::TestParamInfo<StickCase>& info) { return info.param.name; });

TEST_F(KnifePhysicsTest, DepthCurveIsSampledByPlaceInTheWindow) {
    // Factor = place in the window, 0 at one edge and 1 at the other.
    Knife* knife = MakeKnife({.stuckDepth = 1.0f,
                              .bladeStuckAngle = 30.0f,
                              .maxStuckDepth = 10.0f,
                              .depthCurve = engine::AnimationCurve::Linear(0, 0, 1, 1)});
    // Speed 60 on a material without hardness gives a depth of 1 before the curve, so the reported
    // depth is the curve's factor itself. The limit of 10 keeps clamping out of the result, and no
    // factor exceeds the threshold of 1, so the depths are read from bounces.
    auto* floor = MakeSurface("Floor", {0, -1, 0}, {4, 1, 1}, materials.Make({}));
    const struct {
        float knifeAngle, place;
    } cases[] = {{0, 0.5f}, {15, 0.25f}, {-15, 0.75f}, {24, 0.1f}, {-24, 0.9f}};
    // The place is (30 - angle) / 60: 15 degrees gives 15 / 60 = 0.25, and -24 gives 54 / 60 =
    // 0.9. The paired signs prove that the curve is read across the whole window and not by
    // distance from its centre.
    for (const auto& c : cases) {
        knife->transform()->SetRotation(engine::Quaternion::Euler(0, 0, c.knifeAngle));
        CollisionInfo info = Hit(knife, floor, kUp, 60.0f);
        EXPECT_NEAR(info.inertiaDepth, c.place * 1.0f, 1e-3f) << "knife turned " << c.knifeAngle;
    }
}

TEST_F(KnifePhysicsTest, ZeroWindowSamplesTheCurveAtZero) {
    // The curve is worth 0.5 at 0 and 1 in the middle, so the depth shows where it was sampled. A
    // window of zero width has no place to divide out, and the rule is to use 0.
    Knife* knife = MakeKnife({.stuckDepth = 0.05f,
                              .bladeStuckAngle = 0.0f,
                              .maxStuckDepth = 1.0f,
                              .depthCurve = engine::AnimationCurve::Linear(0, 0.5f, 1, 1.5f)});
    auto* floor = MakeSurface("Floor", {0, -1, 0}, {4, 1, 1}, materials.Make({.angleTolerance = 5}));
    CollisionInfo info = Hit(knife, floor, kUp, 12.0f);
    // 12 / 60 x 0.5 = 0.1, twice the threshold of 0.05, so the knife also sticks.
    EXPECT_NEAR(info.inertiaDepth, 12.0f * 0.5f / 60.0f, 1e-5f);
    EXPECT_TRUE(info.isStucked);
}

TEST_F(KnifePhysicsTest, WithoutReceiverOrMaterialNothingSticks) {
    Knife* knife = MakeKnife();
    // The two surfaces differ in the last argument and share a null material, covering both halves
    // of the test's name.
    auto* bare = MakeSurface("Bare", {0, -1, 0}, {4, 1, 1}, nullptr, false);
    auto* unset = MakeSurface("Unset", {0, -1, 0}, {4, 1, 1}, nullptr, true);
    for (auto* surface : {bare, unset}) {
        CollisionInfo info = Hit(knife, surface, kUp, 60.0f);
        EXPECT_FALSE(info.isStucked) << surface->name();
        EXPECT_EQ(info.blade, nullptr) << surface->name();
        EXPECT_EQ(info.inertiaDepth, 0.0f) << surface->name();
        EXPECT_EQ(info.collisionMat.get(), nullptr) << surface->name();
        // Hit passes (0, -60, 0) and the record is expected to hold +60, so the sign is opposite
        // to that of the velocity handed to Contact.
        EXPECT_NEAR(info.collisionVelocity.y, 60.0f, 1e-4f) << "the contact's own relative velocity";
    }
}

TEST_F(KnifePhysicsTest, OfTwoEqualBladesTheFirstWinsAndADeeperOneReplacesIt) {
    Knife* knife = MakeKnife({.bladeRotations = {-90.0f}});
    Blade second = knife->blades[0];  // the same object, a second edge
    // The copy shares the blade object, so one contact point matches both edges. push_back may
    // move the vector's elements, so blade addresses are taken after it.
    knife->blades.push_back(second);
    auto* floor = MakeSurface("Floor", {0, -1, 0}, {4, 1, 1}, materials.Make({}));
    CollisionInfo info = Hit(knife, floor, kUp, 6.0f);
    EXPECT_EQ(info.blade, &knife->blades[0]);

    // The second edge centred in its window now goes deeper than the first.
    knife->blades[0].stuckDepthCurve = engine::AnimationCurve::Constant(0, 1, 0.5f);
    // Speed 12 gives 12 / 60 = 0.2 for the second edge, while the first edge's constant curve
    // halves that to 0.1.
    info = Hit(knife, floor, kUp, 12.0f);
    EXPECT_EQ(info.blade, &knife->blades[1]);
    EXPECT_NEAR(info.inertiaDepth, 0.2f, 1e-5f);
}

TEST_F(KnifePhysicsTest, AnInactiveBladeIsNeverTested) {
    Knife* knife = MakeKnife();
    auto* floor = MakeSurface("Floor", {0, -1, 0}, {4, 1, 1}, materials.Make({}));
    knife->blades[0].bladeObject->SetActive(false);
    // The contact still names the inactive blade's collider, so it is the object's state that
    // rules the blade out, not a failed match.
    CollisionInfo info = Hit(knife, floor, kUp, 60.0f);
    EXPECT_FALSE(info.isStucked);
    EXPECT_EQ(info.blade, nullptr);
}

TEST_F(KnifePhysicsTest, PointsAreExaminedInOrderUntilOneSticks) {
    Knife* knife = MakeKnife();
    auto* floor = MakeSurface("Floor", {0, -1, 0}, {4, 1, 1}, materials.Make({}));
    auto* other = floor->GetComponent<engine::Collider>();
    const auto handle = Point(HandleCollider(knife), other, {0, 0.4f, 0}, kUp);
    const auto tip = Point(BladeCollider(knife), other, {0, -0.6f, 0}, kUp);
    const auto late = Point(BladeCollider(knife), other, {0.05f, -0.6f, 0}, kUp);

    // The handle cannot stick, so the search moves on to the tip and ends there. `late` would
    // stick too; its 0.05 offset in x tells the two points apart.
    Contact stuckSecond(floor, {handle, tip, late}, {0, -6, 0});
    CollisionInfo info = KnifePhysics::HandleCollision(*knife, stuckSecond.collision);
    EXPECT_TRUE(info.isStucked);
    EXPECT_EQ(info.contact.point, tip.point) << "examining stops at the sticking point";

    // The record mixes its sources: contact and blade come from the handle, examined last, while
    // the depth of 1 / 60 comes from the tip before it.
    Contact handleOnly(floor, {tip, handle}, {0, -1, 0});  // too slow to stick anywhere
    info = KnifePhysics::HandleCollision(*knife, handleOnly.collision);
    EXPECT_FALSE(info.isStucked);
    EXPECT_EQ(info.contact.point, handle.point) << "the last examined point";
    EXPECT_EQ(info.blade, nullptr) << "the handle point has no blade, so the record has none";
    EXPECT_NEAR(info.inertiaDepth, 1.0f / 60.0f, 1e-5f) << "the best depth of all points";
}

TEST_F(KnifePhysicsTest, TheReceiverHearsTheContactBeforeTheTestReturns) {
    Knife* knife = MakeKnife();
    auto* floor = MakeSurface("Floor", {0, -1, 0}, {4, 1, 1}, materials.Make({}));
    std::vector<bool> heard;
    floor->GetComponent<CollisionObject>()->Collided.Subscribe(
        [&](CollisionInfo info) { heard.push_back(info.isStucked); });
    Hit(knife, floor, kUp, 6.0f);
    // No frame runs between the hit and this check, so the event is raised inside HandleCollision,
    // and its info already carries the decision.
    EXPECT_EQ(heard, (std::vector<bool>{true}));
}

TEST_F(KnifePhysicsTest, SpinTurnsTheWindowAndTheCarriedTurnFadesWithHardness) {
    // A spinning knife carries a turn into the surface; a hard surface keeps none of it.
    Knife* knife = MakeKnife({.angularSpeed = 500.0f, .bladeStuckAngle = 30.0f});
    // The body takes radians per second, so 500 degrees becomes about 8.73.
    knife->rigidbody->SetAngularVelocity({0, 0, 500.0f * engine::Mathf::Deg2Rad});
    auto* soft = MakeSurface("Soft", {0, -1, 0}, {4, 1, 1}, materials.Make({}));
    auto* hard = MakeSurface("Hard", {0, -1, 0}, {4, 1, 1}, materials.Make({.hardness = 1.0f}));
    // Both surfaces get the same point and velocity, which leaves hardness as the difference
    // between the two results.
    auto hit = [&](engine::GameObject* surface) {
        // Off the line below the centre of mass, so the spin moves the contact point.
        Contact c(
            surface,
            {Point(BladeCollider(knife), surface->GetComponent<engine::Collider>(), {0.3f, -0.6f, 0}, kUp)},
            {0, -6, 0});
        return KnifePhysics::HandleCollision(*knife, c.collision);
    };
    CollisionInfo onSoft = hit(soft);
    CollisionInfo onHard = hit(hard);
    EXPECT_NE(onSoft.inertiaAngle, 0.0f);
    EXPECT_EQ(onHard.inertiaAngle, 0.0f);
    EXPECT_GT(onSoft.collisionVelocity.magnitude(), 0.0f);
}

}  // namespace
