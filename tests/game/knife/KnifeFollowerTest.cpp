// KnifeFollower: moves onto the current knife's centre of mass along its curve, ends once the
// curve passes 1, and leaves its object where it is in frames without a knife.
#include "game/knife/KnifeFollower.h"

#include <gtest/gtest.h>

#include "engine/physics/RigidBody.h"
#include "engine/runtime/GameObject.h"
#include "game/knife/Knife.h"
#include "game/knife/KnifeController.h"
#include "tests/game/core/DIContainerTestAccess.h"
#include "tests/game/knife/KnifeTestScene.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vector3;

class KnifeFollowerTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        auto* services = engine::GameObject::Create("Services");
        controller = services->AddComponent<KnifeController>();
        // Registered before the follower is created, so the follower can find the controller
        // through the container.
        DIContainerTestAccess::RegisterAs<KnifeController>(controller);
        auto* go = engine::GameObject::Create("Coin");
        go->transform()->SetPosition({10, 0, 0});
        follower = go->AddComponent<KnifeFollower>();
        // Progress 0 to 1.2 over a second: past 1 after 5/6 s.
        follower->followSpeed = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.2f);
    }
    Vector3 Position() const { return follower->transform()->position(); }

    KnifeController* controller = nullptr;
    KnifeFollower* follower = nullptr;
};

// The coin starts about 10 units from the knife. After ten frames it must be under way but not
// there, hence the bounds of 0.5 and 10. Once it has arrived, moving the knife to y 8 shows
// whether the follow still runs: the coin must stay put.
TEST_F(KnifeFollowerTest, ReachesTheKnifeAndStops) {
    Knife* knife = knife_test::MakeKnife({}, {0, 2, 0});
    controller->SetKnife(knife);
    const Vector3 target = knife->rigidbody->worldCenterOfMass();
    follower->Follow();
    Frames(10);
    const float early = (Position() - target).magnitude();
    EXPECT_GT(early, 0.5f);
    EXPECT_LT(early, 10.0f);
    Frames(50);  // past the curve's 1
    const Vector3 reached = Position();
    // Compared with the centre of mass as it is now, since the knife may have moved after target
    // was taken.
    EXPECT_NEAR((reached - knife->rigidbody->worldCenterOfMass()).magnitude(), 0.0f, 1e-3f);
    knife->transform()->SetPosition({0, 8, 0});
    Frames(30);
    EXPECT_EQ(Position(), reached) << "the follow has ended";
}

// Follow is called with no current knife. That must neither move the coin nor end the follow, so
// setting a knife 20 frames later, with no second call, still brings it there.
TEST_F(KnifeFollowerTest, FramesWithoutAKnifeLeaveItWhereItIs) {
    follower->Follow();
    Frames(20);
    EXPECT_EQ(Position(), Vector3(10, 0, 0));
    Knife* knife = knife_test::MakeKnife({}, {0, 2, 0});
    controller->SetKnife(knife);
    Frames(60);
    EXPECT_NEAR((Position() - knife->rigidbody->worldCenterOfMass()).magnitude(), 0.0f, 1e-3f)
        << "the follow goes on once a knife is there";
}

}  // namespace
