// The real knife thrown into each kind of moving platform: it sticks, is carried as a child
// of what moves, and ends where that object ends.
#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/core/AnimationCurve.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "game/audio/SoundIds.h"
#include "game/world/geometry/CustomPivot.h"
#include "game/world/geometry/WayPointPath.h"
#include "game/world/objects/platforms/AnimatedLiftPlatform.h"
#include "game/world/objects/platforms/HandCar.h"
#include "game/world/objects/platforms/MillPlatform.h"
#include "game/world/objects/platforms/PathMover.h"
#include "game/world/objects/platforms/PushingPlatform.h"
#include "game/world/objects/platforms/TeleportPlatform.h"
#include "tests/game/world/objects/platforms/PlatformTestScene.h"

namespace {

using engine::Vector3;

// Lets each platform be struck by a thrown knife and follows both of them afterwards. A scene is
// wired while its platform is inactive, then switched on and run for two frames before the throw.
// Where the knife rides, its local place is recorded right after the stick, and its final world
// place must be the object's final place with that offset applied. The lift is judged by its
// animator flag instead, and the teleports by the knife's new parent and position.
class PlatformRidingTest : public platform_test::PlatformScene {
protected:
    // The knife's place in the object it stuck into, after the stick.
    static Vector3 LocalOf(Knife* knife) { return knife->transform()->localPosition(); }
};

TEST_F(PlatformRidingTest, APathMoverCarriesTheKnifeToItsLastPoint) {
    auto* root = engine::GameObject::Create("Mover");
    root->SetActive(false);
    auto* path = root->AddComponent<WayPointPath>();
    // The first point is repeated, so the ride begins with a leg of no length that the mover must
    // get past before the real one of about 5.1 units.
    path->points = {{0, 5, 0}, {0, 5, 0}, {5, 6, 0}};
    auto* moved = engine::GameObject::Create("Moved");
    moved->transform()->SetParent(root->transform(), false);
    moved->AddComponent<engine::BoxCollider>()->SetSize({6, 0.5f, 1});
    moved->AddComponent<CollisionObject>()->collisionMaterial = wood;
    auto* mover = root->AddComponent<PathMover>();
    mover->moveTransform = moved->transform();
    mover->path = path;
    mover->moveSpeed = 2.0f;
    mover->moveType = PathWrapMode::Once;
    // The mover waits for Activate, so the knife is thrown at a platform at rest and its local
    // place is known before the ride starts.
    mover->activateOnStart = false;
    root->SetActive(true);
    Knife* knife = KnifeOnFloor(1.0f);
    Frames(2);
    ASSERT_TRUE(ThrowUpUntilStuck(knife));
    ASSERT_EQ(knife->transform()->parent(), moved->transform());
    const Vector3 local = LocalOf(knife);

    mover->Activate(nullptr);
    // About 5.1 units at 2 per second take some 2.6 s, and 240 frames last 4 s.
    Frames(240);
    EXPECT_EQ(moved->transform()->position(), Vector3(5, 6, 0));
    EXPECT_TRUE(knife->IsStucked());
    const Vector3 ended = knife->transform()->position();
    EXPECT_NEAR(ended.x, 5.0f + local.x, 1e-3f);
    EXPECT_NEAR(ended.y, 6.0f + local.y, 1e-3f);
}

TEST_F(PlatformRidingTest, APushingPlatformMovesAStepWithTheKnifeInIt) {
    auto* go = MakeBody("Pusher", nullptr, {0, 5, 0});
    go->SetActive(false);
    // MakeBody has already added a plain contact receiver, but the pushing platform carries a
    // collision material of its own and takes over that role. The old one is removed at once so
    // that the two do not stand side by side on the object.
    engine::DestroyImmediate(go->GetComponent<CollisionObject>());
    auto* pusher = go->AddComponent<PushingPlatform>();
    pusher->collisionMaterial = wood;
    pusher->rigidbody = go->GetComponent<engine::RigidBody>();
    // The target lies 4 units away, yet one stick is expected to move the platform by 1, so a
    // single hit is a step towards the target and not the whole way.
    pusher->targetPos = {4, 0};
    pusher->moveCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    go->SetActive(true);
    Knife* knife = KnifeOnFloor(0.5f);
    Frames(2);
    ASSERT_TRUE(ThrowUpUntilStuck(knife));
    ASSERT_EQ(knife->transform()->parent(), go->transform());
    const Vector3 local = LocalOf(knife);
    Frames(60);
    EXPECT_NEAR(go->transform()->position().x, 1.0f, 1e-4f) << "a stick moves it the stuck step";
    EXPECT_NEAR(knife->transform()->position().x, 1.0f + local.x, 1e-3f);
    EXPECT_TRUE(knife->IsStucked());
}

TEST_F(PlatformRidingTest, AHandCarAdvancesWhenTheKnifeSticksInItsButton) {
    auto* cart = MakeBody("Cart", nullptr, {0, 8, 0}, {4, 1, 1});
    cart->SetActive(false);
    auto* button = MakeBody("Button", cart->transform(), {0, -3, 0}, {2, 0.5f, 1});
    // Without a body of its own the button is plain child geometry of the cart, so it moves along
    // with the cart while its local position is animated.
    engine::DestroyImmediate(button->GetComponent<engine::RigidBody>());
    auto* car = cart->AddComponent<HandCar>();
    car->rigidbody = cart->GetComponent<engine::RigidBody>();
    car->pushButton = button->GetComponent<CollisionObject>();
    car->buttonRoot = button->transform();
    car->buttonUpPos = {0, -3, 0};
    // The pressed position is the higher one, because the knife strikes from below and pushes the
    // button up towards the cart. The 0.2 units at speed 10 take 0.02 s each way.
    car->buttonDownPos = {0, -2.8f, 0};
    car->buttonDownSpeed = 10.0f;
    car->buttonUpSpeed = 10.0f;
    car->targetPos = {3, 0};
    car->moveCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    cart->SetActive(true);
    Knife* knife = KnifeOnFloor(0.5f);
    Frames(2);
    ASSERT_TRUE(ThrowUpUntilStuck(knife));
    ASSERT_EQ(knife->transform()->parent(), button->transform());
    const Vector3 local = LocalOf(knife);
    Frames(90);
    EXPECT_NEAR(cart->transform()->position().x, 1.0f, 1e-4f);
    EXPECT_EQ(button->transform()->localPosition(), Vector3(0, -3, 0)) << "pressed and released";
    EXPECT_NEAR(knife->transform()->position().x, 1.0f + local.x, 1e-3f);
    // The button is back at 3 below a cart at height 8, so the knife's height is 5 plus its own
    // offset, as if the button had not moved.
    EXPECT_NEAR(knife->transform()->position().y, 5.0f + local.y, 1e-3f);
}

TEST_F(PlatformRidingTest, AMillIsTurnedByTheStickingKnifeAndCarriesItRound) {
    auto* wheel = MakeBody("Wheel", nullptr, {0, 6, 0}, {3, 1, 1});
    wheel->SetActive(false);
    auto* body = wheel->GetComponent<engine::RigidBody>();
    // MakeBody makes kinematic bodies, which forces do not turn. The wheel has to be dynamic with
    // a mass for the hit to set it spinning.
    body->SetIsKinematic(false);
    body->SetMass(1.0f);
    // Position and the x and y rotations are frozen, which leaves the turn about z: the wheel
    // spins in the plane of the game and does not fly off when it is struck.
    body->SetConstraints(engine::RigidbodyConstraints::FreezePosition |
                         engine::RigidbodyConstraints::FreezeRotationX |
                         engine::RigidbodyConstraints::FreezeRotationY);
    auto* mill = wheel->AddComponent<MillPlatform>();
    mill->rigidbody = body;
    mill->collisionObject = wheel->GetComponent<CollisionObject>();
    mill->placeTransformNotificationReciever = wheel->GetComponent<PlaceTransformNotificationReciever>();
    mill->friction = 0.5f;
    wheel->SetActive(true);
    // At x = 1.2 the knife hits near the end of the wheel, whose half width is 1.5, and its mass
    // of 2 adds to the turn. A hit under the axle would give hardly any.
    Knife* knife = KnifeOnFloor(1.2f, 2.0f);
    Frames(2);
    ASSERT_TRUE(ThrowUpUntilStuck(knife));
    ASSERT_EQ(knife->transform()->parent(), wheel->transform());
    EXPECT_EQ(mill->ChildKnife(), knife);
    const Vector3 local = LocalOf(knife);
    Frames(30);
    // Struck from below right of the axle, the wheel turns counter-clockwise.
    EXPECT_GT(body->angularVelocity().z, 0.05f);
    EXPECT_GT(wheel->transform()->right().y, 0.05f) << "the wheel has turned";
    EXPECT_TRUE(knife->IsStucked());
    // The wheel has rotated, so adding the local offset to its position would be wrong.
    // TransformPoint applies the rotation as well.
    const Vector3 expected = wheel->transform()->TransformPoint(local);
    EXPECT_NEAR(knife->transform()->position().x, expected.x, 1e-3f);
    EXPECT_NEAR(knife->transform()->position().y, expected.y, 1e-3f);
}

TEST_F(PlatformRidingTest, ALiftIsUpWhileTheKnifeIsInItAndGoesDownAfterItsCooldown) {
    auto* lift = MakeBody("Lift", nullptr, {0, 5, 0});
    lift->SetActive(false);
    engine::AnimatorController controller;
    controller.parameters = {{"Up", engine::AnimatorParameterType::Bool}};
    controller.layers = {engine::AnimatorLayer{}};
    // One state without transitions is enough, as the test reads the flag that the platform sets
    // and not a motion of the lift.
    controller.layers[0].states = {{"Idle"}};
    auto* animator = lift->AddComponent<engine::Animator>();
    animator->SetController(&controller);
    auto* platform = lift->AddComponent<AnimatedLiftPlatform>();
    platform->animator = animator;
    platform->placeTransformNotificationReciever = lift->GetComponent<PlaceTransformNotificationReciever>();
    platform->cooldown = 0.5f;
    lift->SetActive(true);
    Knife* knife = KnifeOnFloor(0.5f);
    Frames(2);
    ASSERT_TRUE(ThrowUpUntilStuck(knife));
    EXPECT_TRUE(animator->GetBool(AnimatedLiftPlatform::LIFT_UP_ANIMATOR_BOOL));

    knife->Unstuck();
    // 15 frames are 0.25 s, half of the cooldown, so the lift must still be up.
    Frames(15);
    EXPECT_TRUE(animator->GetBool("Up")) << "within the cooldown";
    // The underside of the lift is at 5 - 0.25 = 4.75 and faces down. Placing the knife there by
    // hand puts it back before the cooldown has run out.
    knife->PlaceTo(knife_test::PointOn(lift->transform(), {0.5f, 4.75f, 0}, -Vector3::up()));
    // One second is well past the 0.5 s counted from the first release, so a lift-down still
    // pending from it would have fired by now.
    Frames(60);
    EXPECT_TRUE(animator->GetBool("Up")) << "a new stick cancels the pending lift-down";
    knife->Unstuck();
    // About 0.67 s after the last release the cooldown is over, and with no knife in it the lift
    // goes down.
    Frames(40);
    EXPECT_FALSE(animator->GetBool("Up"));
}

class TeleportTest : public platform_test::PlatformScene {
protected:
    // The platform must come from MakeBody, since both of its receivers are looked up here. It is
    // switched off for the wiring, so the teleport becomes active with its receivers and target
    // set.
    TeleportPlatform* MakeTeleport(engine::GameObject* platform, CustomPivot* target) {
        platform->SetActive(false);
        auto* teleport = platform->AddComponent<TeleportPlatform>();
        teleport->collisionObject = platform->GetComponent<CollisionObject>();
        teleport->placeNotificationReciever = platform->GetComponent<PlaceTransformNotificationReciever>();
        teleport->teleportTo = target;
        platform->SetActive(true);
        return teleport;
    }
};

TEST_F(TeleportTest, AKnifeThatSticksEndsStuckAtTheTarget) {
    auto* platform = MakeBody("Teleport", nullptr, {0, 5, 0});
    auto* exit = MakeBody("Exit", nullptr, {12, 3, 0});
    auto* pivot = exit->AddComponent<CustomPivot>();
    // The pivot is local to the exit: (12, 3) plus (0, 0.5) gives the expected knife position (12,
    // 3.5).
    pivot->localPosition = {0, 0.5f, 0};
    TeleportPlatform* teleport = MakeTeleport(platform, pivot);
    Knife* knife = KnifeOnFloor(0.5f);
    Frames(2);
    ASSERT_TRUE(ThrowUpUntilStuck(knife));
    Frames(2);
    EXPECT_FALSE(teleport->NeedTeleport());
    EXPECT_TRUE(knife->IsStucked());
    EXPECT_EQ(knife->transform()->parent(), exit->transform());
    EXPECT_NEAR(knife->transform()->position().x, 12.0f, 1e-4f);
    EXPECT_NEAR(knife->transform()->position().y, 3.5f, 1e-4f);
}

TEST_F(TeleportTest, ATargetOnThePlatformItselfTeleportsOnceAndDoesNotRecurse) {
    auto* platform = MakeBody("Teleport", nullptr, {0, 5, 0});
    auto* pivot = platform->AddComponent<CustomPivot>();
    // From a platform at (0, 5) this is (2, 5.25), clear of the place where the knife sticks at x
    // near 0.5, so the move can be seen even though the parent stays the same.
    pivot->localPosition = {2, 0.25f, 0};
    TeleportPlatform* teleport = MakeTeleport(platform, pivot);
    int placed = 0;
    // Moving the knife back onto this platform raises the same notice that starts a teleport.
    // Counting the notices shows that the second one does not start another: a loop would push the
    // count past 2.
    platform->GetComponent<PlaceTransformNotificationReciever>()->Placed.Subscribe(
        teleport, [&placed](Knife*) { ++placed; });
    Knife* knife = KnifeOnFloor(0.5f);
    Frames(2);
    ASSERT_TRUE(ThrowUpUntilStuck(knife));
    Frames(2);
    EXPECT_FALSE(teleport->NeedTeleport());
    EXPECT_EQ(placed, 2) << "the stick, then the one teleport";
    EXPECT_EQ(knife->transform()->parent(), platform->transform());
    EXPECT_NEAR(knife->transform()->position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(knife->transform()->position().y, 5.25f, 1e-4f);
}

TEST_F(TeleportTest, ABounceDoesNotArmTheTeleport) {
    auto* platform = MakeBody("Teleport", nullptr, {0, 5, 0});
    auto* exit = MakeBody("Exit", nullptr, {12, 3, 0});
    TeleportPlatform* teleport = MakeTeleport(platform, exit->AddComponent<CustomPivot>());
    Knife* knife = KnifeOnFloor(20.0f);
    Frames(2);
    CollisionInfo bounce;
    bounce.knife = knife;
    bounce.isStucked = false;
    // The contact is raised before the placement, so an armed teleport would act on the OnPlace
    // call that follows. The bounce must leave it unarmed.
    platform->GetComponent<CollisionObject>()->Collided.Raise(bounce);
    EXPECT_FALSE(teleport->NeedTeleport());
    platform->GetComponent<PlaceTransformNotificationReciever>()->OnPlace(knife);
    // PlaceTo made the knife a child of the floor when it was created, so a teleport would show as
    // a change of parent to the exit.
    EXPECT_EQ(knife->transform()->parent(), floor->transform()) << "no teleport without a stick";
}

}  // namespace
