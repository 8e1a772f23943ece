/*
 * Drops a ball onto a floor that has a plank as its child, and checks that IgnoreCollision lets
 * the ball pass the listed objects and their children. The tests share the scene made by Build,
 * step 90 frames and then judge by the ball's height alone.
 */
#include "game/world/objects/IgnoreCollision.h"

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/TestWorld.h"

namespace {

class IgnoreCollisionTest : public testing_support::TestWorld {
protected:
    // A floor with a plank below it, and a ball that falls onto them.
    void Build(bool ignore, bool emptyList = false) {
        floor = engine::GameObject::Create("Floor");
        floor->transform()->SetLocalScale({10, 1, 10});
        floor->AddComponent<engine::BoxCollider>();
        auto* plank = engine::GameObject::Create("Plank");
        plank->transform()->SetParent(floor->transform());
        plank->transform()->SetLocalPosition({0, -3, 0});
        plank->AddComponent<engine::BoxCollider>();
        ball = engine::GameObject::Create("Ball");
        ball->transform()->SetPosition({0, 1.5f, 0});
        ball->AddComponent<engine::SphereCollider>();
        ball->AddComponent<engine::RigidBody>();
        if (ignore) {
            auto* ic = ball->AddComponent<IgnoreCollision>();
            // Skipping this keeps the component but leaves its list untouched, which is the case
            // EmptyListChangesNothing needs.
            if (!emptyList) ic->ignoreWith = {floor};
        }
    }
    engine::GameObject* floor = nullptr;
    engine::GameObject* ball = nullptr;
};

TEST_F(IgnoreCollisionTest, WithoutItTheBallRestsOnTheFloor) {
    Build(false);
    Frames(90);
    // With unit colliders the floor's top is at 0.5 and the ball's centre rests at 1.0, so 0.9
    // leaves room for contact error.
    EXPECT_GT(ball->transform()->position().y, 0.9f);
}

TEST_F(IgnoreCollisionTest, ListedObjectsAndTheirChildrenAreIgnored) {
    Build(true);
    Frames(90);
    // The plank's top is near -2.5, so a ball held by it would stay near -2; getting below -5
    // takes passing both.
    EXPECT_LT(ball->transform()->position().y, -5.0f) << "it fell through the floor and the plank below";
}

TEST_F(IgnoreCollisionTest, EmptyListChangesNothing) {
    Build(true, true);
    Frames(90);
    EXPECT_GT(ball->transform()->position().y, 0.9f);
}

}  // namespace
