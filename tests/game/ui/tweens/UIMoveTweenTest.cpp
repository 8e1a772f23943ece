/*
 * Checks the flight of an object from a start to a target on real time, with its delay,
 * dispersion, rotation and scale. InitSelf sets the ends and draws random dispersion multipliers;
 * Play then runs the flight frame by frame, while SetTime or a sequence's control track places the
 * object directly at a given time. Both ways count the delay first and turn the rest into a
 * progress from 0 to 1. The fixture uses a linear speed curve, so progress equals the share of the
 * way covered.
 */
#include "game/ui/tweens/UIMoveTween.h"

#include <gtest/gtest.h>

#include "engine/render/AnimationSequence.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/game/ui/tweens/TweenTestWorld.h"

namespace {

using engine::Vector3;

class UIMoveTweenTest : public tween_test::TweenTestWorld {
protected:
    void SetUp() override {
        TweenTestWorld::SetUp();
        flyer = engine::GameObject::Create("Flyer");
        flyer->transform()->SetPosition({10.0f, 0.0f, 0.0f});
        from = engine::GameObject::Create("From")->transform();
        to = engine::GameObject::Create("To")->transform();
        to->SetPosition({100.0f, 0.0f, 0.0f});
        tween = flyer->AddComponent<UIMoveTween>();
        tween->duration = 0.5f;
        tween->moveTo = to;
        tween->speedCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    }
    Vector3 Position() const { return flyer->transform()->position(); }

    engine::GameObject* flyer = nullptr;
    engine::Transform* from = nullptr;
    engine::Transform* to = nullptr;
    UIMoveTween* tween = nullptr;
};

TEST_F(UIMoveTweenTest, WithoutAStartItFliesFromWhereItIsOnRealTime) {
    auto promise = tween->PlayPromise();
    PausedFrames(15);
    // Of 15 frames 14 count, since the first one starts the clock: 14/60 s of 0.5 s is 0.467 of
    // the 90 units, so x is about 52.
    EXPECT_NEAR(Position().x, 10.0f + 90.0f * (14.0f / 60.0f / 0.5f), 1e-2f);
    PausedFrames(20);
    EXPECT_TRUE(promise.IsResolved());
    EXPECT_EQ(Position(), Vector3(100.0f, 0.0f, 0.0f));
}

TEST_F(UIMoveTweenTest, ADurationOfZeroCompletesWithoutMoving) {
    tween->duration = 0.0f;
    tween->InitSelf(from, to);
    // The start is moved away from the object, so a jump to the start would show as well as a jump
    // to the target.
    from->SetPosition({50.0f, 50.0f, 0.0f});
    auto promise = tween->PlayPromise();
    EXPECT_TRUE(promise.IsResolved());
    EXPECT_FALSE(tween->IsPlaying());
    EXPECT_EQ(Position(), Vector3(10.0f, 0.0f, 0.0f));
}

TEST_F(UIMoveTweenTest, ALongFrameIsNotClampedAndTheStepEndsAtTheTarget) {
    tween->Play();
    Frame(1.0f);
    // The long frame's time takes effect in the next step. It exceeds the 0.5 s duration, so the
    // progress must stop at 1 instead of overshooting.
    Frame();
    EXPECT_FALSE(tween->IsPlaying());
    EXPECT_EQ(Position(), Vector3(100.0f, 0.0f, 0.0f));
}

TEST_F(UIMoveTweenTest, DispersionPushesAlongAndAcrossTheWay) {
    tween->InitSelf(from, to);
    tween->collinearDispersion = engine::AnimationCurve::Constant(0.0f, 1.0f, 3.0f);
    tween->orthogonalDispersion = engine::AnimationCurve::Constant(0.0f, 1.0f, 2.0f);
    // Set after InitSelf, which would otherwise replace them with random ones. The minus sign
    // turns the sideways push round.
    tween->randDispMultiplier = {1.0f, -1.0f};
    tween->startAngles = {0.0f, 0.0f, 0.0f};
    tween->endAngles = {0.0f, 0.0f, 90.0f};
    tween->rotationCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    tween->scaleCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 3.0f);
    tween->SetTime(0.25);  // progress 0.5
    // Along +x: the dispersion adds 3 along x, and -2 along (-d.y, d.x) = (0, 1).
    EXPECT_NEAR(Position().x, 50.0f + 3.0f, 1e-4f);
    EXPECT_NEAR(Position().y, -2.0f, 1e-4f);
    EXPECT_NEAR(flyer->transform()->localScale().x, 2.0f, 1e-4f);
    EXPECT_NEAR(flyer->transform()->localEulerAngles().z, 45.0f, 1e-3f);
}

TEST_F(UIMoveTweenTest, InitRandomDrawsMultipliersWithinTheAmplitude) {
    tween->dispRandomAmp = {2.0f, 0.5f};
    // The multipliers are random, so the bounds are tried on 20 draws.
    for (int i = 0; i < 20; ++i) {
        tween->InitSelf(from);
        EXPECT_LE(std::abs(tween->randDispMultiplier.x), 2.0f);
        EXPECT_LE(std::abs(tween->randDispMultiplier.y), 0.5f);
    }
    EXPECT_EQ(tween->moveFrom.get(), from);
}

TEST_F(UIMoveTweenTest, TheDelayIsRealTimeAndTheStartIsReadAfterIt) {
    tween->delay = 0.25f;
    tween->InitSelf(from, to);
    tween->Play();
    PausedFrames(5);
    from->SetPosition({40.0f, 0.0f, 0.0f});  // moved during the delay
    // The delay ends after 15 frames, so of these 17 about two are flight, at 2 units each: x lies
    // a little above 40. With the start read at Play it would still be under 10.
    PausedFrames(12);
    EXPECT_GE(Position().x, 40.0f);
    EXPECT_LT(Position().x, 50.0f);
}

TEST_F(UIMoveTweenTest, TheGroupIsClickThroughDuringTheFlight) {
    auto* group = flyer->AddComponent<engine::CanvasGroup>();
    tween->canvas = group;
    tween->Play();
    // The group stops taking clicks inside Play itself, before a frame runs, and takes them again
    // once the 30-frame flight has ended.
    EXPECT_FALSE(group->blocksRaycasts());
    Frames(40);
    EXPECT_TRUE(group->blocksRaycasts());
}

TEST_F(UIMoveTweenTest, ASequenceDrivesItThroughItsControlTrack) {
    tween->delay = 0.25f;
    tween->InitSelf(from, to);
    tween->Play();  // the control start stops this run
    auto* sequence = engine::GameObject::Create("Sequence")->AddComponent<engine::AnimationSequence>();
    sequence->SetDuration(2.0f);
    sequence->controlTrack().AddClip(0.0f, 1.0f, tween);
    sequence->SetTime(0.5);  // clip time 0.5: progress (0.5 - 0.25) / 0.5
    EXPECT_FLOAT_EQ(tween->progress, 0.5f);
    EXPECT_NEAR(Position().x, 50.0f, 1e-4f);
    sequence->SetTime(0.1);  // inside the clip, before the delay: nothing moves
    // The progress keeps its last value: a time before the delay does not rewind the object to its
    // start.
    EXPECT_FLOAT_EQ(tween->progress, 0.5f);
    // The run begun by Play would last 0.25 + 0.5 s, or 45 frames, and leave the object at 100;
    // after 60 frames it still stands at 50.
    Frames(60);
    EXPECT_NEAR(Position().x, 50.0f, 1e-4f) << "the tween's own run was stopped";
}

}  // namespace
