// The pushing platform: a step per contact, longer for a stick, never past its target, with
// its effect and sound only when the step moves it noticeably.
#include "game/world/objects/platforms/PushingPlatform.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/core/AnimationCurve.h"
#include "game/audio/SoundIds.h"
#include "tests/game/world/objects/platforms/PlatformTestScene.h"

namespace {

using engine::Vector3;

// Drives a kinematic platform with hand-made contacts and judges it by its x position and the push
// events the audio engine recorded. MakePusher wires the platform while it is inactive, then
// activates it and empties the record; each test runs one frame before the first hit and many
// after it. Contact supplies the hit, stuck or not, and Pushes counts the sounds since the
// platform was made.
class PushingPlatformTest : public platform_test::PlatformScene {
protected:
    PushingPlatform* MakePusher(engine::Vector2 target) {
        auto* go = engine::GameObject::Create("Pusher");
        // Inactive until every field below is set, so the platform never wakes half wired.
        go->SetActive(false);
        go->transform()->SetPosition({1, 5, 0});
        go->AddComponent<engine::BoxCollider>()->SetSize({2, 0.5f, 1});
        auto* body = go->AddComponent<engine::RigidBody>();
        body->SetIsKinematic(true);
        auto* pusher = go->AddComponent<PushingPlatform>();
        pusher->collisionMaterial = wood;
        pusher->rigidbody = body;
        pusher->targetPos = target;
        pusher->moveCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        go->SetActive(true);
        // Whatever setup played is dropped here, so Pushes counts from zero for each platform.
        engine::AudioEngine::ClearRecord();
        return pusher;
    }
    CollisionInfo Contact(bool stuck) {
        CollisionInfo info;
        info.knife = knife;
        info.isStucked = stuck;
        return info;
    }
    static int Pushes() {
        int n = 0;
        for (const auto& call : engine::AudioEngine::Record())
            n += call.kind == engine::AudioCallKind::PostEvent &&
                 call.id == SoundIds::EVENTS::PUSHINGPLATFORM_PUSH;
        return n;
    }
    void SetUp() override {
        PlatformScene::SetUp();
        knife = KnifeOnFloor(20.0f);
    }
    Knife* knife = nullptr;
};

TEST_F(PushingPlatformTest, AStickMovesAFullStepAndABounceHalfOne) {
    struct Case {
        const char* name;
        bool stuck;
        float moved;
    };
    // From x = 1 a stick ends at 2.0 and a bounce at 1.5; the target, 4 away, is too far to cut
    // either step short.
    const Case cases[] = {{"stick", true, 1.0f}, {"bounce", false, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshWorld();
        // The knife from SetUp belongs to the world before FreshWorld, so each row needs its own.
        knife = KnifeOnFloor(20.0f);
        PushingPlatform* pusher = MakePusher({4, 0});
        Frame();
        EXPECT_EQ(pusher->WorldStartPos(), engine::Vector2(1, 5));
        pusher->OnCollision(Contact(c.stuck));
        Frames(40);
        EXPECT_NEAR(pusher->transform()->position().x, 1.0f + c.moved, 1e-4f);
        EXPECT_EQ(Pushes(), 1);
    }
}

TEST_F(PushingPlatformTest, NearItsTargetItStopsOnItAndThenStaysSilent) {
    // The target is an offset from the start: 1 + 0.3 = 1.3, nearer than the full step of 1 that a
    // stick would give.
    PushingPlatform* pusher = MakePusher({0.3f, 0});
    Frame();
    int collided = 0;
    pusher->Collided.Subscribe(pusher, [&collided](CollisionInfo) { ++collided; });
    pusher->OnCollision(Contact(true));
    Frames(40);
    EXPECT_NEAR(pusher->transform()->position().x, 1.3f, 1e-4f);
    EXPECT_EQ(Pushes(), 1);
    // Nothing is left to travel now, so position and sound count must hold while Collided still
    // fires a second time.
    pusher->OnCollision(Contact(true));
    Frames(40);
    EXPECT_NEAR(pusher->transform()->position().x, 1.3f, 1e-4f);
    EXPECT_EQ(Pushes(), 1) << "no sound for a step of nothing";
    EXPECT_EQ(collided, 2) << "the receiver's own handling still runs";
}

TEST_F(PushingPlatformTest, AHitDuringAPushRestartsItFromWhereItIs) {
    PushingPlatform* pusher = MakePusher({10, 0});
    pusher->moveSpeed = 1.0f;
    Frame();
    pusher->OnCollision(Contact(true));
    Frames(30);  // half of the first step
    const float midway = pusher->transform()->position().x;
    EXPECT_GT(midway, 1.2f);
    EXPECT_LT(midway, 1.8f);
    pusher->OnCollision(Contact(true));
    Frames(90);
    // The new step is measured from the place of the second hit: from about 1.5 it ends near 2.5,
    // not at 2 or 3.
    EXPECT_NEAR(pusher->transform()->position().x, midway + 1.0f, 1e-3f);
}

}  // namespace
