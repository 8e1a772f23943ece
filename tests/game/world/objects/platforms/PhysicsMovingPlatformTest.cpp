// The path-driven platform: its legs in each wrap mode, the knife gating ping-pong, the hold
// at the end, the hit shove and its frame-rate independence, and the guards against NaN.
#include "game/world/objects/platforms/PhysicsMovingPlatform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/runtime/Time.h"
#include "game/world/geometry/WayPointPath.h"
#include "tests/game/world/objects/platforms/PlatformTestScene.h"

namespace {

using engine::Vector3;

// Builds a platform from a table of settings, steps it for a known time and compares the body's
// position, the way point it heads for or its shove offset with values worked out from speed and
// distance. The path tests step 0.02 s per frame so that frames and physics steps match; most of
// the shove tests use the default frame time. Knife events are mostly raised by hand on the body's
// receivers while the knife stands far off at x = 20, which separates the platform's rules from
// the knife's flight. The last test throws the knife for real. MakePlatform must run before the
// body field is read.
class PhysicsMovingPlatformTest : public platform_test::PlatformScene {
protected:
    // The defaults give one leg of 4 units at 10 per second: 0.4 s, or 20 steps. Tests name just
    // the fields they change, and designated initialisers must keep the order of declaration here.
    struct Setup {
        std::vector<Vector3> points = {{0, 5, 0}, {4, 5, 0}};
        PathWrapMode moveType = PathWrapMode::Loop;
        float moveSpeed = 10.0f;
        float stopTime = 0.0f;
        float returnDelay = 0.0f;
        bool moveOnlyWithKnife = true;
        bool waitKnifeJumpOnEnd = false;
        bool activateOnStart = true;
        float bodyMass = 1.0f;
    };

    PhysicsMovingPlatform* MakePlatform(const Setup& s) {
        auto* root = engine::GameObject::Create("MovingPlatform");
        // The platform is switched on at the end, once the body, path, receivers and settings are
        // assigned, so it does not become active half wired.
        root->SetActive(false);
        auto* path = root->AddComponent<WayPointPath>();
        path->points = s.points;
        body = MakeBody("Body", root->transform(), {0, 0, 0});
        // The shove is scaled by knife mass over body mass, so the hit tests set this to change
        // its size: the default knife of mass 1 against a body of 2 gives half the velocity.
        body->GetComponent<engine::RigidBody>()->SetMass(s.bodyMass);
        auto* platform = root->AddComponent<PhysicsMovingPlatform>();
        platform->rigidbody = body->GetComponent<engine::RigidBody>();
        platform->path = path;
        platform->collisionObject = body->GetComponent<CollisionObject>();
        platform->placeTransformNotificationReciever =
            body->GetComponent<PlaceTransformNotificationReciever>();
        platform->moveType = s.moveType;
        platform->moveSpeed = s.moveSpeed;
        platform->stopTime = s.stopTime;
        platform->returnDelay = s.returnDelay;
        platform->moveOnlyWithKnife = s.moveOnlyWithKnife;
        platform->waitKnifeJumpOnEnd = s.waitKnifeJumpOnEnd;
        platform->activateOnStart = s.activateOnStart;
        root->SetActive(true);
        return platform;
    }

    // The way points the legs head for, in order, over `steps` physics steps.
    static std::vector<int> Targets(PhysicsMovingPlatform* platform, int steps) {
        std::vector<int> seen;
        for (int i = 0; i < steps; ++i) {
            // The step comes before the reading, so the list starts with the target chosen by the
            // first step and not with the value from before the platform ran.
            Frame(kStep);
            // A target is added when it differs from the one before, so many steps on one leg give
            // one entry, and resting on a point adds nothing more.
            if (seen.empty() || seen.back() != platform->CurrentPathIndex())
                seen.push_back(platform->CurrentPathIndex());
        }
        return seen;
    }

    Vector3 BodyPos() const { return body->transform()->position(); }

    static constexpr float kStep = 0.02f;  // one physics step per frame
    // Set by the latest MakePlatform call. After FreshWorld it refers to an object of the old
    // world until MakePlatform runs again.
    engine::GameObject* body = nullptr;
};

TEST_F(PhysicsMovingPlatformTest, EachWrapModeVisitsTheWayPointsInItsOrder) {
    struct Case {
        const char* name;
        PathWrapMode mode;
        std::vector<int> targets;
    };
    const Case cases[] = {
        {"loop runs straight back from the last point", PathWrapMode::Loop, {1, 2, 0, 1, 2}},
        {"default is a loop", PathWrapMode::Default, {1, 2, 0, 1, 2}},
        {"once rests on the last point", PathWrapMode::Once, {1, 2}},
        {"clamp-forever rests on the last point", PathWrapMode::ClampForever, {1, 2}},
        {"ping-pong turns at the ends", PathWrapMode::PingPong, {1, 2, 1, 0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshWorld();
        // The knife rule is on by default and would keep ping-pong on the first point, so it is
        // turned off here to let that case run its turns.
        PhysicsMovingPlatform* platform = MakePlatform(
            {.points = {{0, 5, 0}, {2, 5, 0}, {2, 7, 0}}, .moveType = c.mode, .moveOnlyWithKnife = false});
        // Legs of 2 and about 2.8 units at 10 per second: 65 steps cover five legs.
        std::vector<int> seen = Targets(platform, 65);
        // The run may last longer than the listed targets, so the extra ones are cut. Taking the
        // smaller size keeps resize from padding a short list with zeros, which could pass for
        // visits to the first point.
        seen.resize(std::min(seen.size(), c.targets.size()));
        EXPECT_EQ(seen, c.targets);
    }
}

// The path is 4 units long at 4 per second, so it takes 1 s, or 50 steps. The 25 steps after the
// first frame reach its middle at x = 2, and 100 more leave a full second in which the body has to
// stay at the end.
TEST_F(PhysicsMovingPlatformTest, TheBodyFollowsTheLegAndRestsOnTheLastPointOfAOncePath) {
    PhysicsMovingPlatform* platform = MakePlatform({.moveType = PathWrapMode::Once, .moveSpeed = 4.0f});
    Frames(1, kStep);
    EXPECT_NEAR(BodyPos().x, 0.0f, 0.1f);
    Frames(25, kStep);  // half a second at 4 per second
    EXPECT_NEAR(BodyPos().x, 2.0f, 0.1f);
    EXPECT_NEAR(BodyPos().y, 5.0f, 1e-4f);
    Frames(100, kStep);
    EXPECT_NEAR(BodyPos().x, 4.0f, 1e-4f);
    EXPECT_EQ(platform->CurrentPathIndex(), 1);
}

TEST_F(PhysicsMovingPlatformTest, DeactivatedItKeepsItsPlaceAndResumesTheLeg) {
    PhysicsMovingPlatform* platform = MakePlatform({.moveType = PathWrapMode::Once, .moveSpeed = 4.0f});
    Frames(26, kStep);
    platform->Deactivate(nullptr);
    const float stoppedAt = BodyPos().x;
    // These 50 steps last 1 s, as long as the whole leg, so a platform that went on moving would
    // be far from the recorded place.
    Frames(50, kStep);
    EXPECT_NEAR(BodyPos().x, stoppedAt, 1e-4f);
    platform->Activate(nullptr);
    Frames(100, kStep);
    EXPECT_NEAR(BodyPos().x, 4.0f, 1e-4f);
}

// The knife rule is on by default here. OnPlace and OnRemove are called directly on the body's
// receiver, so the knife stays on the floor and the platform learns of it through these two
// notices alone.
TEST_F(PhysicsMovingPlatformTest, PingPongWithoutAKnifeRestsOnTheFirstPointUntilAKnifeArrives) {
    PhysicsMovingPlatform* platform =
        MakePlatform({.moveType = PathWrapMode::PingPong, .stopTime = 0.2f, .returnDelay = 0.5f});
    Knife* knife = KnifeOnFloor(20.0f);
    auto* receiver = body->GetComponent<PlaceTransformNotificationReciever>();

    Frames(100, kStep);
    EXPECT_EQ(platform->CurrentPathIndex(), 0);
    EXPECT_NEAR(BodyPos().x, 0.0f, 1e-4f);

    receiver->OnPlace(knife);
    Frames(12, kStep);  // within one stopTime the next choice heads out
    EXPECT_EQ(platform->CurrentPathIndex(), 1);
    // With the 12 steps before, this makes 0.84 s since the knife arrived: at most 0.2 s until the
    // choice, another 0.2 s of waiting and 0.4 s of travel fit into it.
    Frames(30, kStep);
    EXPECT_NEAR(BodyPos().x, 4.0f, 1e-4f) << "it reached the far end";

    // The knife leaves at the far end: the far-end wait (stop time + return delay) and the leg
    // back follow; after the grace time it rests on the first point again.
    receiver->OnRemove(knife);
    // The way back needs 0.2 + 0.5 s of waiting and 0.4 s of travel, 1.1 s together, and 120 steps
    // last 2.4 s.
    Frames(120, kStep);
    EXPECT_EQ(platform->CurrentPathIndex(), 0);
    EXPECT_NEAR(BodyPos().x, 0.0f, 1e-4f);
    // Another 1.2 s is six stop times, so a leg out that was merely late would show up here.
    Frames(60, kStep);
    EXPECT_EQ(platform->CurrentPathIndex(), 0) << "no knife, no leg out";
}

TEST_F(PhysicsMovingPlatformTest, PingPongWaitsLongerAtTheFarEndThanAtTheFirstPoint) {
    PhysicsMovingPlatform* platform = MakePlatform({.moveType = PathWrapMode::PingPong,
                                                    .stopTime = 0.1f,
                                                    .returnDelay = 0.3f,
                                                    .moveOnlyWithKnife = false});
    std::vector<float> waits;  // the wait of each leg as it starts
    // Read before the first step, so that the first leg out counts as a change and its wait is
    // recorded as well.
    int last = platform->CurrentPathIndex();
    for (int i = 0; i < 200 && waits.size() < 3; ++i) {
        Frame(kStep);
        if (platform->CurrentPathIndex() != last) {
            last = platform->CurrentPathIndex();
            // The timer is read in the same frame in which the target changes, while it still
            // holds the full wait. Reading it a step later would give a value already counted
            // down.
            waits.push_back(platform->StopTimer());
        }
    }
    ASSERT_EQ(waits.size(), 3u);
    EXPECT_NEAR(waits[0], 0.1f, 1e-5f) << "leaving the first point";
    EXPECT_NEAR(waits[1], 0.1f + 0.3f, 1e-5f) << "leaving the far end";
    EXPECT_NEAR(waits[2], 0.1f, 1e-5f);
}

TEST_F(PhysicsMovingPlatformTest, AKnifeStuckOnArrivalHoldsThePlatformOnTheLastPoint) {
    PhysicsMovingPlatform* platform = MakePlatform(
        {.moveType = PathWrapMode::PingPong, .moveOnlyWithKnife = false, .waitKnifeJumpOnEnd = true});
    Knife* knife = KnifeOnFloor(20.0f);
    auto* receiver = body->GetComponent<PlaceTransformNotificationReciever>();
    // The first leg has to be under way before the knife is placed, because the hold is decided on
    // arrival and not at the start.
    Frames(1, kStep);
    receiver->OnPlace(knife);
    // The leg takes 20 steps, so for most of these 150 the platform would already have turned back
    // if the knife did not hold it.
    Frames(150, kStep);
    EXPECT_EQ(platform->CurrentPathIndex(), 1);
    EXPECT_NEAR(BodyPos().x, 4.0f, 1e-4f);
    receiver->OnRemove(knife);
    float nearest = BodyPos().x;
    for (int i = 0; i < 60; ++i) {  // the held leg's time, then the leg back
        Frame(kStep);
        // With no stop time and no knife rule the platform sets out again as soon as it is back,
        // so its place after the loop says little. The smallest x shows that it did reach the
        // first point: about 20 steps of hold and 20 of travel fit into the 60.
        nearest = std::min(nearest, BodyPos().x);
    }
    EXPECT_NEAR(nearest, 0.0f, 1e-4f) << "free again, it went back to the first point";
}

// Length over speed takes the forms 0 / 5, 0 / 0 and 3 / 0 here; in floats the second is NaN and
// the third infinite. The last case has both kinds of leg in one path. The short stop time leaves
// room for several legs in 40 steps.
TEST_F(PhysicsMovingPlatformTest, LegsWithoutLengthOrSpeedNeverGiveNaN) {
    struct Case {
        const char* name;
        std::vector<Vector3> points;
        float speed;
    };
    const Case cases[] = {
        {"two points in one place", {{1, 5, 0}, {1, 5, 0}}, 5.0f},
        {"two points in one place and no speed", {{1, 5, 0}, {1, 5, 0}}, 0.0f},
        {"no speed", {{0, 5, 0}, {3, 5, 0}}, 0.0f},
        {"a repeated point inside the path", {{0, 5, 0}, {0, 5, 0}, {3, 5, 0}}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshWorld();
        PhysicsMovingPlatform* platform = MakePlatform(
            {.points = c.points, .moveSpeed = c.speed, .stopTime = 0.05f, .moveOnlyWithKnife = false});
        std::vector<int> seen = Targets(platform, 40);
        EXPECT_TRUE(Finite(BodyPos())) << BodyPos().x;
        EXPECT_TRUE(Finite(platform->MovePos()));
        // The legs still complete, so the platform goes on round the path instead of hanging.
        EXPECT_GE(seen.size(), 3u);
    }
}

TEST_F(PhysicsMovingPlatformTest, APathOfOnePointIsRefusedAndTheObjectSwitchedOff) {
    PhysicsMovingPlatform* platform = MakePlatform({.points = {{0, 5, 0}}});
    Frames(2, kStep);
    EXPECT_FALSE(platform->gameObject()->activeSelf());
    EXPECT_TRUE(log.Contains("Moving platform path length incorrect!"));
}

// ---- hit inertia ----

// A contact as the knife's stick test reports it to the body's receiver.
CollisionInfo Hit(Knife* knife, engine::Vector2 velocity, bool stuck) {
    CollisionInfo info;
    info.knife = knife;
    info.collisionVelocity = velocity;
    info.isStucked = stuck;
    return info;
}

TEST_F(PhysicsMovingPlatformTest, AHitShovesThePlatformAlongTheKnifeAndRollsBackToZero) {
    // Without path movement, because the speed is 0 and the platform starts inactive, the offset
    // comes from the hit alone.
    PhysicsMovingPlatform* platform =
        MakePlatform({.moveSpeed = 0.0f, .activateOnStart = false, .bodyMass = 2.0f});
    Knife* knife = KnifeOnFloor(20.0f);
    Frames(2);
    // Raising the event by hand gives the hit an exact velocity, which a real throw could not.
    body->GetComponent<CollisionObject>()->Collided.Raise(Hit(knife, {6, 0}, true));
    float peak = 0.0f;
    // These 30 frames last 0.5 s, which covers the 0.1 s push and the roll back. The peak is kept
    // during the loop because the offset is back at 0 by its end.
    for (int i = 0; i < 30; ++i) {
        Frame();
        peak = std::max(peak, platform->InertialMove().x);
        EXPECT_NEAR(platform->InertialMove().y, 0.0f, 1e-6f);
    }
    // A velocity of 6 * (1 / 2) fading to 0 over 0.1 s carries the body 0.15.
    EXPECT_NEAR(peak, 0.15f, 1e-4f);
    EXPECT_NEAR(platform->InertialMove().x, 0.0f, 1e-6f);
}

TEST_F(PhysicsMovingPlatformTest, TheShoveIsTheSameAtThirtyAndSixtyFramesASecond) {
    // The offset at the same moments of game time, at each frame rate.
    auto offsets = [&](int framesPerSecond) {
        // Both runs start from a new world and a reset player, so the second takes nothing over
        // from the first.
        FreshWorld();
        engine::Player::Get().Reset();
        PhysicsMovingPlatform* platform = MakePlatform({.moveSpeed = 0.0f, .activateOnStart = false});
        Knife* knife = KnifeOnFloor(20.0f);
        Frames(2);
        body->GetComponent<CollisionObject>()->Collided.Raise(Hit(knife, {5, 2}, true));
        // One sample spans 1/30 s at either rate: one frame at 30 a second, two at 60. That lets
        // the two lists be compared entry by entry.
        const int perSample = framesPerSecond / 30;
        std::vector<float> xs;
        for (int sample = 0; sample < 10; ++sample) {
            Frames(perSample, 1.0f / static_cast<float>(framesPerSecond));
            xs.push_back(platform->InertialMove().x);
        }
        return xs;
    };
    const std::vector<float> at30 = offsets(30);
    const std::vector<float> at60 = offsets(60);
    ASSERT_EQ(at30.size(), at60.size());
    // Two lists of zeros would agree as well, so this makes sure there was a shove. A velocity of
    // 5 fading over 0.1 s should peak near 5 * 0.1 / 2 = 0.25.
    EXPECT_GT(*std::max_element(at60.begin(), at60.end()), 0.1f);
    for (size_t i = 0; i < at30.size(); ++i) EXPECT_NEAR(at30[i], at60[i], 1e-4f) << "sample " << i;
}

TEST_F(PhysicsMovingPlatformTest, ASecondHitAddsToTheShoveAndTheRollBackReturnsAllOfIt) {
    PhysicsMovingPlatform* platform = MakePlatform({.moveSpeed = 0.0f, .activateOnStart = false});
    Knife* knife = KnifeOnFloor(20.0f);
    Frames(2);
    auto& collided = body->GetComponent<CollisionObject>()->Collided;
    collided.Raise(Hit(knife, {0, 4}, true));
    // Four frames are about 0.067 s, less than the 0.1 s fade, so the second hit lands while the
    // first still pushes.
    Frames(4);
    const float afterFirst = platform->InertialMove().y;
    collided.Raise(Hit(knife, {0, 4}, true));
    float peak = 0.0f;
    for (int i = 0; i < 40; ++i) {
        Frame();
        peak = std::max(peak, platform->InertialMove().y);
    }
    EXPECT_GT(afterFirst, 0.0f);
    EXPECT_GT(peak, 0.2f) << "more than one hit's 0.2";
    EXPECT_NEAR(platform->InertialMove().y, 0.0f, 1e-6f);
}

// Each case changes the switches, the hit or the body mass and states in which direction the
// offset may go. Signs are enough here, since the size of a shove is checked in the tests above.
TEST_F(PhysicsMovingPlatformTest, ShoveRulesTable) {
    struct Case {
        const char* name;
        bool hitInertia;
        bool onlyOnStuck;
        bool restrict;
        bool stuck;
        engine::Vector2 velocity;
        float bodyMass;
        Vector3 expectedPeakSign;  // +1, -1 or 0 per axis
    };
    const Case cases[] = {
        {"no hit inertia", false, false, false, true, {5, 5}, 1.0f, {0, 0, 0}},
        {"a bounce when only sticks count", true, true, false, false, {5, 5}, 1.0f, {0, 0, 0}},
        {"a bounce when bounces count", true, false, false, false, {5, 5}, 1.0f, {1, 1, 0}},
        {"restricted to the path: only the part towards the next point",
         true,
         false,
         true,
         true,
         {5, 5},
         1.0f,
         {1, 0, 0}},
        {"restricted, against the path", true, false, true, true, {-5, 3}, 1.0f, {-1, 0, 0}},
        {"a body without mass gives no shove", true, false, false, true, {5, 5}, 0.0f, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshWorld();
        // Resting on the first point, heading for (4, 5): the path runs along +x.
        PhysicsMovingPlatform* platform =
            MakePlatform({.moveSpeed = 0.0f, .activateOnStart = false, .bodyMass = c.bodyMass});
        // These switches are set after the platform is active but before the first frame and the
        // hit, so the shove is worked out under the case's rules.
        platform->hitInertia = c.hitInertia;
        platform->applyHitInertionOnlyOnStuck = c.onlyOnStuck;
        platform->restrictInertiaMoveByPath = c.restrict;
        Knife* knife = KnifeOnFloor(20.0f);
        Frames(2);
        body->GetComponent<CollisionObject>()->Collided.Raise(Hit(knife, c.velocity, c.stuck));
        Vector3 extreme;
        // Eight frames are about 0.13 s, enough for the 0.1 s push to reach its furthest point.
        // The largest offset per axis is kept, whichever way it points.
        for (int i = 0; i < 8; ++i) {
            Frame();
            const Vector3 m = platform->InertialMove();
            // Comparisons with NaN are false, so a NaN would leave the extreme untouched and read
            // as no shove. Checking here keeps the case of a body without mass from passing that
            // way.
            ASSERT_TRUE(Finite(m));
            if (std::fabs(m.x) > std::fabs(extreme.x)) extreme.x = m.x;
            if (std::fabs(m.y) > std::fabs(extreme.y)) extreme.y = m.y;
        }
        // Offsets within 0.00001 of zero count as none, so rounding does not fail an axis that
        // should stay still.
        auto sign = [](float v) { return v > 1e-5f ? 1.0f : (v < -1e-5f ? -1.0f : 0.0f); };
        EXPECT_EQ(sign(extreme.x), c.expectedPeakSign.x);
        EXPECT_EQ(sign(extreme.y), c.expectedPeakSign.y);
    }
}

// ---- the real knife ----

TEST_F(PhysicsMovingPlatformTest, AThrownKnifeSticksAndIsCarriedToTheEndOfThePath) {
    PhysicsMovingPlatform* platform =
        MakePlatform({.moveType = PathWrapMode::Once, .moveSpeed = 2.0f, .activateOnStart = false});
    Knife* knife = KnifeOnFloor(0.5f);
    Frames(2);
    ASSERT_TRUE(ThrowUpUntilStuck(knife));
    ASSERT_EQ(knife->transform()->parent(), body->transform());
    EXPECT_EQ(platform->ChildKnife(), knife);
    Frames(20);  // the stick's shove rolls back
    // The knife is a child of the body, so this distance should be the same at the end of the
    // path. With an offset of 0.5 in x, the knife should end at 4.5.
    const Vector3 offset = knife->transform()->position() - BodyPos();

    platform->Activate(nullptr);
    // The path takes 4 / 2 = 2 s and this runs for 3 s, so the arrival and a rest at the end are
    // both covered.
    Frames(180);
    EXPECT_NEAR(BodyPos().x, 4.0f, 1e-3f);
    EXPECT_TRUE(knife->IsStucked());
    const Vector3 ended = knife->transform()->position();
    EXPECT_NEAR(ended.x, 4.0f + offset.x, 1e-3f);
    EXPECT_NEAR(ended.y, 5.0f + offset.y, 1e-3f);
}

}  // namespace
