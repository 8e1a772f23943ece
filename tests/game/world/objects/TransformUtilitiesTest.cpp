// The small body and transform helpers: centre of mass, waking, steady turns, turn senses.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/world/objects/PhysicsRotator.h"
#include "game/world/objects/RigidbodyCenterController.h"
#include "game/world/objects/RigidbodyWaker.h"
#include "game/world/objects/Rotation.h"
#include "game/world/objects/TransformRotator.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vector3;

// Each test builds its own object, sets the helper component's public fields and steps frames,
// because the helpers do their work during updates or steps.
class TransformUtilitiesTest : public testing_support::TestWorld {
protected:
    // Gravity is off so that the body keeps its place and only the helper under test acts on it.
    engine::RigidBody* Body(const char* name) {
        auto* go = engine::GameObject::Create(name);
        go->AddComponent<engine::BoxCollider>();
        auto* b = go->AddComponent<engine::RigidBody>();
        b->SetUseGravity(false);
        return b;
    }
};

TEST_F(TransformUtilitiesTest, TheCentreOfMassScalesWithTheXScaleOnly) {
    engine::RigidBody* b = Body("Cart");
    b->transform()->SetLocalScale({2, 3, 1});
    auto* c = b->gameObject()->AddComponent<RigidbodyCenterController>();
    c->center = {0, 1, 0};
    c->rigidbody = b;
    Frame();
    // y is 1 * 2, the x scale. Scaling each axis by its own factor would give 3.
    EXPECT_EQ(b->centerOfMass(), Vector3(0, 2, 0));
}

// Both crates are put to sleep in the same way. The one that checks visibility has a renderer that
// was never drawn, so it must stay asleep, while the other is awake after one more frame.
TEST_F(TransformUtilitiesTest, AWakerWakesASleepingBodyUnlessItMustBeSeen) {
    for (bool checkVisibility : {false, true}) {
        engine::RigidBody* b = Body("Crate");
        b->transform()->SetPosition({checkVisibility ? 10.0f : -10.0f, 0, 0});  // apart, or they touch
        // Kept inactive until the waker's fields are set, so that it does not start with defaults.
        b->gameObject()->SetActive(false);
        auto* waker = b->gameObject()->AddComponent<RigidbodyWaker>();
        waker->checkVisibility = checkVisibility;
        waker->renderer = b->gameObject()->AddComponent<engine::MeshRenderer>();  // never drawn here
        b->gameObject()->SetActive(true);
        Frames(3, 0.02f);  // in the physics world
        b->Sleep();
        ASSERT_TRUE(b->IsSleeping());
        Frame(0.02f);
        // The flag doubles as the expected result: false means woken, true means still asleep.
        EXPECT_EQ(b->IsSleeping(), checkVisibility) << checkVisibility;
    }
}

TEST_F(TransformUtilitiesTest, APhysicsRotatorTurnsItsBodyAboutItsOwnAxes) {
    engine::RigidBody* b = Body("Wheel");
    b->SetIsKinematic(true);
    b->transform()->SetRotation(engine::Quaternion::Euler(90, 0, 0));
    auto* r = b->gameObject()->AddComponent<PhysicsRotator>();
    r->rigidbody = b;
    r->rotatinonSpeed = {0, 0, 90};
    Frames(50, 0.02f);
    // MoveRotation takes effect at the next step: every step but the last.
    const float turned = 90.0f * static_cast<float>(engine::Time::fixedTime - 0.02);
    // Guards the comparison below, which would also hold for a body that had hardly turned if few
    // steps had run.
    ASSERT_GT(turned, 80.0f);
    // The turn is multiplied on the right, which makes it a turn about the body's own z axis; on
    // the left it would be about the world's.
    const engine::Quaternion expected =
        engine::Quaternion::Euler(90, 0, 0) * engine::Quaternion::Euler(0, 0, turned);
    EXPECT_NEAR(engine::Quaternion::Angle(b->transform()->rotation(), expected), 0.0f, 0.1f);
}

TEST_F(TransformUtilitiesTest, ATransformRotatorTurnsEveryFrameAndMayStartAnywhere) {
    auto* go = engine::GameObject::Create("Fan");
    auto* r = go->AddComponent<TransformRotator>();
    r->rotatinonSpeed = {0, 0, 60};
    Frames(30);  // 0.5 s
    EXPECT_NEAR(go->transform()->eulerAngles().z, 30.0f, 0.1f);

    float starts[2];
    for (float& start : starts) {
        auto* spun = engine::GameObject::Create("Spun");
        spun->SetActive(false);
        auto* s = spun->AddComponent<TransformRotator>();
        s->rotatinonSpeed = {0, 0, 10};
        s->randomizeOnStart = true;
        spun->SetActive(true);
        // Read before any frame runs, so the random turn must be applied on activation and the
        // speed of 10 has no part in it.
        start = spun->transform()->eulerAngles().z;
    }
    EXPECT_NE(starts[0], starts[1]) << "each starts at its own random turn";
}

// Only the sign counts, and exactly zero is a case of its own.
TEST(RotationTest, FloatToDirection) {
    EXPECT_EQ(Rotation::FloatToDirection(-0.1f), Rotation::Direction::CLOCKWISE);
    EXPECT_EQ(Rotation::FloatToDirection(0.0f), Rotation::Direction::NONE);
    EXPECT_EQ(Rotation::FloatToDirection(3.0f), Rotation::Direction::COUNTERCLOCKWISE);
}

}  // namespace
