// The transform tweens on game time, the shake and the plain animated components.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/ui/effects/MultipleGraphicsColor.h"
#include "game/ui/tweens/LoopRotationTween.h"
#include "game/ui/tweens/OnceRotationTween.h"
#include "game/ui/tweens/ScaleTween.h"
#include "game/ui/tweens/SinAnimationUI.h"
#include "game/ui/tweens/SinCanvasAlphaTween.h"
#include "game/ui/tweens/SinColorTween.h"
#include "game/ui/tweens/SinMoveTween.h"
#include "game/ui/tweens/SliderTween.h"
#include "game/ui/tweens/UIShakeTween.h"
#include "game/ui/tweens/UISpinnerAnimation.h"
#include "tests/game/ui/tweens/TweenTestWorld.h"

namespace {

using engine::Vector3;

class TransformTweensTest : public tween_test::TweenTestWorld {
protected:
    // The RectTransform is put in place before the component is added, so a tween that looks for
    // one finds it, and the tests can cast transform() to it.
    template <class T>
    T* Add(const char* name = "Tweened") {
        auto* go = engine::GameObject::Create(name);
        engine::EnsureRectTransform(go);
        return go->AddComponent<T>();
    }
};

// ---- ScaleTween ----

TEST_F(TransformTweensTest, AScaleRunLastsItsLastKeyButSamplesTheCurveBetweenZeroAndOne) {
    auto* tween = Add<ScaleTween>();
    // Value = time: a sample at q shows q itself; the key at 2 s is never reached.
    tween->scaleCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 2.0f);
    auto promise = tween->PlayPromise();
    Frames(60);  // 1 s of game time: q = 0.5
    EXPECT_NEAR(tween->transform()->localScale().x, 0.5f, 0.02f);
    // The run is 2 s, or 120 frames: 118 must leave it pending and 122 must have ended it.
    Frames(58);
    EXPECT_TRUE(promise.IsPending());
    Frames(4);
    EXPECT_TRUE(promise.IsResolved());
    // The run ends without writing the curve's value at q = 1, so the scale keeps the last sample
    // below it. A caller that needs the exact end scale cannot count on the run for it.
    EXPECT_LT(tween->transform()->localScale().x, 1.0f) << "no final sample at q = 1";
}

TEST_F(TransformTweensTest, AScaleRunGoesOnWhileItsObjectIsInactive) {
    auto* tween = Add<ScaleTween>();
    tween->scaleCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 0.5f, 1.0f);
    auto promise = tween->PlayPromise();
    Frames(5);
    tween->gameObject()->SetActive(false);
    // 5 frames ran before the deactivation and the run needs 30, so it can resolve only if it goes
    // on without its object being active.
    Frames(40);
    EXPECT_TRUE(promise.IsResolved());
}

TEST_F(TransformTweensTest, AScaleRunEndsWhenItsTweenIsDestroyed) {
    auto* tween = Add<ScaleTween>();
    tween->scaleCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    // The second tween shows that the destruction ends just the run of its own object and leaves
    // the shared scheduler's other routine alone.
    auto* other = Add<ScaleTween>("Other");
    other->scaleCurve = tween->scaleCurve;
    tween->Play();
    other->Play();
    Frames(5);
    EXPECT_EQ(engine::RoutineScheduler::Main().Count(), 2u);
    engine::Destroy(tween->gameObject());
    // Two frames give both the destruction and the routine's notice of it time to happen.
    Frames(2);
    EXPECT_EQ(engine::RoutineScheduler::Main().Count(), 1u) << "the destroyed tween's run ended";
    EXPECT_TRUE(other->IsPlaying());
}

// ---- OnceRotationTween ----

TEST_F(TransformTweensTest, AOnceRotationTurnsFromItsRestAnglesOnGameTimeAndBack) {
    auto* go = engine::GameObject::Create("Turned");
    go->SetActive(false);
    // The rest angle is set before the object is activated; the turn is measured from it.
    go->transform()->SetLocalEulerAngles({0.0f, 0.0f, 10.0f});
    auto* tween = go->AddComponent<OnceRotationTween>();
    tween->distortionAngle = {0.0f, 0.0f, 40.0f};
    // The curve ends at 0.5, so the turn ends at 10 + 0.5 x 40 = 30 degrees: the distortion angle
    // is added to the rest angle, scaled by the curve, and is not a target angle.
    tween->animationCurve = Curve(0.5f, 0.0f, 0.5f);
    go->SetActive(true);
    auto promise = tween->PlayPromise();
    PausedFrames(60);
    EXPECT_NEAR(go->transform()->localEulerAngles().z, 10.0f, 1e-3f) << "stands still while paused";
    // PausedFrames leaves the time scale at 0, so it has to be set back before game time can move.
    engine::Time::timeScale = 1.0f;
    Frames(35);
    EXPECT_TRUE(promise.IsResolved());
    EXPECT_NEAR(go->transform()->localEulerAngles().z, 30.0f, 1e-3f);
}

// ---- LoopRotationTween and SinMoveTween ----

TEST_F(TransformTweensTest, ALoopRotationSpinsOnItsClockAndSetTimeOffsetPlacesIt) {
    for (const bool unscaled : {false, true}) {
        SCOPED_TRACE(unscaled);
        auto* tween = Add<LoopRotationTween>();
        tween->rotationSpeed = {0.0f, 0.0f, 60.0f};
        tween->useUnscaledTime = unscaled;
        // The offset places the object at once, without Play or a frame: 0.5 s x 60 degrees a
        // second = 30.
        tween->SetTimeOffset(0.5f);
        EXPECT_NEAR(tween->transform()->localEulerAngles().z, 30.0f, 1e-3f);
        tween->Play();
        PausedFrames(30);
        // 30 paused frames are 0.5 s of real time, which adds 30 degrees on the unscaled clock and
        // nothing on the game clock.
        EXPECT_NEAR(tween->transform()->localEulerAngles().z, unscaled ? 60.0f : 30.0f, 1e-2f);
        tween->Stop();
        PausedFrames(30);
        // Stop keeps the angle reached; it does not go back to the start.
        EXPECT_NEAR(tween->transform()->localEulerAngles().z, unscaled ? 60.0f : 30.0f, 1e-2f);
    }
}

TEST_F(TransformTweensTest, ASinMoveAddsItsOffsetOnTopOfOtherMotionAndKeepsItWhenStopped) {
    auto* tween = Add<SinMoveTween>();
    tween->magnitude = {0.0f, 2.0f, 0.0f};
    tween->freauency = 1.0f;
    tween->Play();
    Frames(30);
    // Another mover shifts the object in the middle of the run. The tween must add just the change
    // of its offset in each frame; writing start plus offset would wipe out these 5 units.
    tween->transform()->SetPosition(tween->transform()->position() + Vector3(5.0f, 0.0f, 0.0f));
    Frames(30);
    // The sine is taken of game time itself, not of the time since Play, so two tweens with equal
    // settings swing in step.
    const float s = std::sin(static_cast<float>(engine::Time::time));
    EXPECT_NEAR(tween->transform()->position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(tween->transform()->position().y, 2.0f * s, 1e-3f);
    tween->Stop();
    Frames(30);
    EXPECT_NEAR(tween->transform()->position().y, 2.0f * s, 1e-3f) << "the last offset stays";
}

// ---- SinBaseTween ----

TEST_F(TransformTweensTest, ASinTweenWithSpeedTwoPingPongsEveryHalfSecond) {
    auto* tween = Add<SinCanvasAlphaTween>();
    tween->canvasGroup = tween->gameObject()->AddComponent<engine::CanvasGroup>();
    tween->a1 = 0.0f;
    tween->a2 = 1.0f;
    tween->speed = 2.0f;
    tween->Play();
    // Play shows the first value at once, before any frame.
    EXPECT_FLOAT_EQ(tween->canvasGroup->alpha(), 0.0f);
    Frames(31);  // the update shows the progress of the frame before
    EXPECT_NEAR(tween->canvasGroup->alpha(), 1.0f, 1e-3f);
    // One way takes 1 / speed = 0.5 s, or 30 frames: up to 1, back to 0 here, then 15 more frames
    // reach the middle.
    Frames(30);
    EXPECT_NEAR(tween->canvasGroup->alpha(), 0.0f, 1e-3f);
    Frames(15);
    EXPECT_NEAR(tween->canvasGroup->alpha(), 0.5f, 0.02f);
    tween->Stop();
    EXPECT_FLOAT_EQ(tween->canvasGroup->alpha(), 0.0f) << "Stop shows the first value";
}

TEST_F(TransformTweensTest, ASinColorTweenColoursItsTarget) {
    auto* tween = Add<SinColorTween>();
    auto* image = tween->gameObject()->AddComponent<engine::Image>();
    tween->target = tween->gameObject()->AddComponent<MultipleGraphicsColor>();
    // Nothing here passes the image to the target explicitly; it is already on the object when the
    // target is added and reset.
    tween->target->Reset();
    tween->color1 = {1.0f, 0.0f, 0.0f, 1.0f};
    tween->color2 = {0.0f, 0.0f, 1.0f, 1.0f};
    tween->speed = 1.0f;
    tween->Play();
    // At speed 1 the 31st frame shows the progress of 30 frames, 0.5, where red and blue are mixed
    // in equal parts.
    Frames(31);
    EXPECT_NEAR(image->color().b, 0.5f, 0.02f);
    EXPECT_NEAR(image->color().r, 0.5f, 0.02f);
}

// ---- UIShakeTween ----

TEST_F(TransformTweensTest, AShakeThatIsNotInterruptibleRefusesAPlayAndEndsAtItsPose) {
    auto* tween = Add<UIShakeTween>();
    auto* rect = dynamic_cast<engine::RectTransform*>(tween->transform());
    rect->SetAnchoredPosition({7.0f, 3.0f});
    tween->transform()->SetLocalEulerAngles({0.0f, 0.0f, 5.0f});
    // The constant curve gives full strength for the whole 0.5 s, so the run has no fade that
    // would bring the object back by itself.
    tween->shakeCurve = engine::AnimationCurve::Constant(0.0f, 0.5f, 1.0f);
    tween->offsetAmplitude = {4.0f, 4.0f};
    tween->rotationAmplitude = 10.0f;
    tween->interruptible = false;
    auto promise = tween->PlayPromise();
    PausedFrames(10);
    // Movement during paused frames shows that the shake runs on real time.
    EXPECT_NE(rect->anchoredPosition(), engine::Vector2(7.0f, 3.0f));
    rect->SetAnchoredPosition({100.0f, 100.0f});  // a refused play records no new pose
    auto refused = tween->PlayPromise();
    PausedFrames(25);
    EXPECT_TRUE(refused.IsResolved()) << "the new promise names the run in progress";
    EXPECT_TRUE(promise.IsPending());
    // The end writes back the pose recorded by the accepted play. Had the refused one recorded
    // too, the object would end at (100, 100).
    EXPECT_EQ(rect->anchoredPosition(), engine::Vector2(7.0f, 3.0f));
    EXPECT_NEAR(tween->transform()->localEulerAngles().z, 5.0f, 1e-3f);
}

TEST_F(TransformTweensTest, DisablingAShakeRestoresThePoseAndTheNextPlayRecordsAnother) {
    auto* tween = Add<UIShakeTween>();
    auto* rect = dynamic_cast<engine::RectTransform*>(tween->transform());
    tween->shakeCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    tween->offsetAmplitude = {4.0f, 4.0f};
    tween->Play();
    Frames(5);
    tween->SetEnabled(false);
    // No frame runs between the disabling and this check: the pose is restored inside SetEnabled.
    EXPECT_EQ(rect->anchoredPosition(), engine::Vector2(0.0f, 0.0f));
    rect->SetAnchoredPosition({20.0f, 0.0f});
    tween->SetEnabled(true);
    tween->Play();
    // 70 frames outlast the 1 s shake. A pose kept from the first play would send the object back
    // to 0 instead of 20.
    Frames(70);
    EXPECT_EQ(rect->anchoredPosition(), engine::Vector2(20.0f, 0.0f));
}

// ---- SliderTween ----

class SliderTweenTest : public TransformTweensTest {
protected:
    // The tween is given no slider and works on the one on its own object, so that is added first.
    // The maximum of 10 leaves room for the values the tests set.
    void SetUp() override {
        TransformTweensTest::SetUp();
        auto* go = engine::GameObject::Create("Bar");
        engine::EnsureRectTransform(go);
        slider = go->AddComponent<engine::Slider>();
        slider->SetMaxValue(10.0f);
        fill = go->AddComponent<SliderTween>();
    }
    engine::Slider* slider = nullptr;
    SliderTween* fill = nullptr;
};

TEST_F(SliderTweenTest, FillsOnClampedRealTimeWhilePaused) {
    fill->fillSpeed = 2.0f;
    fill->SetValue(10.0f);
    PausedFrames(2);
    PausedFrames(1, 1.0f);  // 0.05 of the way at most: p += 2 x 0.05
    PausedFrames(1);
    EXPECT_GT(slider->value(), 0.0f);
    // Unclamped, the one-second frame would add 2 x 1 to the progress and fill the bar to 10 in
    // one step; a value under 2 rules that out.
    EXPECT_LT(slider->value(), 2.0f);
    PausedFrames(40);
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);
}

TEST_F(SliderTweenTest, AFillSpeedOfZeroSetsTheValueAtOnce) {
    fill->fillSpeed = 0.0f;
    // No frame runs before the check, so the value must be set inside the call; a progress that
    // grows by speed x time would never end at speed 0.
    fill->SetValue(4.0f);
    EXPECT_FLOAT_EQ(slider->value(), 4.0f);
    EXPECT_EQ(engine::RoutineScheduler::Main().Count(), 0u) << "no fill left looping";
}

TEST_F(SliderTweenTest, ForceSetValueStopsTheFill) {
    fill->SetValue(10.0f);
    Frames(5);
    fill->ForceSetValue(3.0f);
    // A fill still running would move the value towards 10 again within these frames.
    Frames(60);
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);
    fill->SetMaxValue(20);
    EXPECT_FLOAT_EQ(slider->maxValue(), 20.0f);
}

TEST_F(SliderTweenTest, TheFillWaitsItsDelay) {
    fill->delay = 0.5f;
    fill->SetValue(10.0f);
    // 25 frames are about 0.42 s, still inside the delay. They are paused frames, so the delay is
    // counted in real time.
    PausedFrames(25);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    PausedFrames(90);
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);
}

// ---- UISpinnerAnimation and SinAnimationUI ----

TEST_F(TransformTweensTest, TheSpinnerStepsThirtyDegreesATenthAndStandsStillWhilePaused) {
    // The spinner has no Play call; it turns as soon as it is enabled.
    auto* spinner = Add<UISpinnerAnimation>();
    Frames(31);  // 0.1 s is 6 frames: five steps
    const float z = spinner->transform()->localEulerAngles().z;
    EXPECT_NEAR(std::fmod(z, 30.0f), 0.0f, 1e-2f);
    // Five steps give 150 degrees; four are accepted as well, since summed frame times can fall
    // just short of a tenth.
    EXPECT_GE(z, 120.0f);
    EXPECT_LE(z, 150.0f);
    PausedFrames(60);
    EXPECT_NEAR(spinner->transform()->localEulerAngles().z, z, 1e-3f);
}

TEST_F(TransformTweensTest, TheSineSwingStaysBetweenItsPositionsOnRealTime) {
    auto* swing = Add<SinAnimationUI>();
    swing->minPos = {0.0f, 0.0f};
    swing->maxPos = {10.0f, 20.0f};
    swing->animationSpeed = 2.0f;
    PausedFrames(20);
    // The sine runs from -1 to 1, and (s + 1) / 2 maps it to 0 to 1 between the two positions.
    // Both axes share that factor, so s = 0 puts the object at (5, 10), on the straight line
    // between them.
    const float s = std::sin(static_cast<float>(engine::Time::realtimeSinceStartup) * 2.0f);
    const engine::Vector2 at = swing->RectTransform()->anchoredPosition();
    EXPECT_NEAR(at.x, 10.0f * (s + 1.0f) * 0.5f, 1e-3f);
    EXPECT_NEAR(at.y, 20.0f * (s + 1.0f) * 0.5f, 1e-3f);
}

}  // namespace
