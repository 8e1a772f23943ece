// The hand car: only sticks into its button count; each presses the button, posts its sounds
// and moves the cart a step, with the effect of the side it heads to.
#include "game/world/objects/platforms/HandCar.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/core/AnimationCurve.h"
#include "engine/render/ParticleSystem.h"
#include "game/audio/SoundIds.h"
#include "tests/game/world/objects/platforms/PlatformTestScene.h"

namespace {

using engine::Vector3;

// A cart with its button as a child, a particle effect for each direction and a knife kept far
// away. Contacts are raised by hand on the button's collision object, so a test decides whether
// the knife sticks, and then runs frames to let button and cart move.
class HandCarTest : public platform_test::PlatformScene {
protected:
    void SetUp() override {
        PlatformScene::SetUp();
        knife = KnifeOnFloor(20.0f);
        cart = MakeBody("Cart", nullptr, {0, 8, 0}, {4, 1, 1});
        // Inactive until every field of the car is set, so the component starts with its button,
        // target and effects in place.
        cart->SetActive(false);
        button = MakeBody("Button", cart->transform(), {0, -1, 0}, {1, 0.5f, 1});
        right = engine::GameObject::Create("Right")->AddComponent<engine::ParticleSystem>();
        left = engine::GameObject::Create("Left")->AddComponent<engine::ParticleSystem>();
        // Neither effect may start by itself, or isPlaying would say nothing about the car.
        right->main().playOnAwake = false;
        left->main().playOnAwake = false;
        car = cart->AddComponent<HandCar>();
        car->rigidbody = cart->GetComponent<engine::RigidBody>();
        car->pushButton = button->GetComponent<CollisionObject>();
        car->buttonRoot = button->transform();
        car->buttonUpPos = {0, -1, 0};
        // Higher than the rest position, since the button hangs under the cart and is pushed up
        // into it.
        car->buttonDownPos = {0, -0.8f, 0};
        car->buttonDownSpeed = 8.0f;
        car->buttonUpSpeed = 8.0f;
        // One and a half steps to the left, so the second step has to be cut short.
        car->targetPos = {-1.5f, 0};
        car->moveCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        car->moveRightEffect = right;
        car->moveLeftEffect = left;
        cart->SetActive(true);
        Frame();
        // Cleared after the first frame, so sounds from the start of the scene are not counted.
        engine::AudioEngine::ClearRecord();
    }
    void Contact(bool stuck) {
        CollisionInfo info;
        info.knife = knife;
        info.isStucked = stuck;
        button->GetComponent<CollisionObject>()->Collided.Raise(info);
    }
    static int Posted(uint32_t id) {
        int n = 0;
        for (const auto& call : engine::AudioEngine::Record())
            n += call.kind == engine::AudioCallKind::PostEvent && call.id == id;
        return n;
    }
    Knife* knife = nullptr;
    engine::GameObject* cart = nullptr;
    engine::GameObject* button = nullptr;
    engine::ParticleSystem* right = nullptr;
    engine::ParticleSystem* left = nullptr;
    HandCar* car = nullptr;
};

TEST_F(HandCarTest, EachStickPressesTheButtonAndMovesTheCartAStepUntilItsTarget) {
    Contact(false);
    Frames(30);
    EXPECT_EQ(Posted(SoundIds::EVENTS::HANDCAR_BUTTONPUSH), 0) << "a bounce does nothing";
    EXPECT_EQ(cart->transform()->position().x, 0.0f);

    Contact(true);
    // Few enough frames to catch the button still off its rest height of -1.
    Frames(3);
    EXPECT_GT(button->transform()->localPosition().y, -1.0f) << "pressed";
    EXPECT_TRUE(left->isPlaying());
    EXPECT_FALSE(right->isPlaying());
    Frames(80);
    EXPECT_NEAR(cart->transform()->position().x, -1.0f, 1e-4f);
    EXPECT_EQ(button->transform()->localPosition(), Vector3(0, -1, 0)) << "released";

    Contact(true);
    // Only 0.5 is left from -1 to -1.5, so a full step would overshoot.
    Frames(80);
    EXPECT_NEAR(cart->transform()->position().x, -1.5f, 1e-4f) << "the rest of the way, not past it";
    // Stopped by hand, so an effect seen playing later can only have been started by the third
    // stick.
    left->Stop();

    Contact(true);
    Frames(80);
    EXPECT_NEAR(cart->transform()->position().x, -1.5f, 1e-4f);
    // Three sticks give three sounds; the bounce at the start adds none.
    EXPECT_EQ(Posted(SoundIds::EVENTS::HANDCAR_BUTTONPUSH), 3) << "the button still works at the target";
    EXPECT_EQ(Posted(SoundIds::EVENTS::HANDCAR_MOVE), 3);
    EXPECT_FALSE(left->isPlaying()) << "no move effect at the target";
    EXPECT_FALSE(right->isPlaying());
}

}  // namespace
