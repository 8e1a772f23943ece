// The play/stop/promise contract, as a table over the tween kinds.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/runtime/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/tweens/LoopRotationTween.h"
#include "game/ui/tweens/OnceRotationTween.h"
#include "game/ui/tweens/ScaleTween.h"
#include "game/ui/tweens/SinCanvasAlphaTween.h"
#include "game/ui/tweens/SinMoveTween.h"
#include "game/ui/tweens/UIMoveTween.h"
#include "game/ui/tweens/UIShakeTween.h"
#include "game/ui/tweens/UITweenAnimation.h"
#include "tests/game/ui/tweens/TweenTestWorld.h"

namespace {

// Declared ahead because the maker's signature below names the fixture, while the fixture's
// parameter type holds a maker.
class TweenContractTest;
// Builds a tween whose run lasts `seconds` (a looping kind's speed when it loops).
using Make = std::function<TweenAnimationBase*(TweenContractTest&, engine::GameObject*, float seconds)>;

// The flags state how a kind differs from the others; the tests compute their expected results
// from them, so a new kind needs a table row and no new test.
struct Kind {
    std::string name;
    Make make;
    bool realTime;     // runs while the game is paused
    bool loops;        // never completes
    bool stopHaltsRun; // false: Stop clears IsPlaying and the run goes on to complete
};

// Curve is protected in the base; the using declaration makes it public so that the table's
// lambdas, which are not members, can call it on the fixture they are given.
class TweenContractTest : public tween_test::TweenTestWorld, public ::testing::WithParamInterface<Kind> {
public:
    using TweenTestWorld::Curve;

protected:
    // The common fields are set after the maker and before activation, so the enabling already
    // sees playOnEnable. Set later, it would miss the first enable.
    TweenAnimationBase* Build(float seconds, bool playOnEnable = false, bool interruptible = true) {
        auto* go = engine::GameObject::Create("Tweened");
        engine::EnsureRectTransform(go);
        go->SetActive(false);  // awakes with its fields set
        TweenAnimationBase* tween = GetParam().make(*this, go, seconds);
        tween->playOnEnable = playOnEnable;
        tween->interruptible = interruptible;
        go->SetActive(true);
        return tween;
    }
    static constexpr int kRunFrames = 30;  // 0.5 s at 60 frames a second
};

TEST_P(TweenContractTest, ARunCompletesByItselfOrALoopNeverSettles) {
    TweenAnimationBase* tween = Build(0.5f);
    auto promise = tween->PlayPromise();
    EXPECT_TRUE(tween->IsPlaying());
    // Five frames beyond the run's length absorb rounding and a first frame that does not advance.
    Frames(kRunFrames + 5);
    EXPECT_EQ(promise.IsPending(), GetParam().loops);
    EXPECT_EQ(tween->IsPlaying(), GetParam().loops);
}

TEST_P(TweenContractTest, WhileTheGameIsPausedOnlyRealTimeRunsGoOn) {
    TweenAnimationBase* tween = Build(0.5f);
    auto promise = tween->PlayPromise();
    PausedFrames(kRunFrames + 5);
    // Completion under pause needs both a real-time clock and an end; the other kinds stay
    // playing, either because their clock stands still or because they loop.
    const bool completes = GetParam().realTime && !GetParam().loops;
    EXPECT_EQ(promise.IsResolved(), completes);
    EXPECT_EQ(tween->IsPlaying(), !completes);
}

TEST_P(TweenContractTest, APromiseReplacedByANewerOneIsNeverSettled) {
    TweenAnimationBase* tween = Build(0.5f);
    auto first = tween->PlayPromise();
    Frames(10);
    auto second = tween->PlayPromise();
    // 90 frames are enough for a restarted run of 30 to end, so the first promise stays pending
    // for good and is not just late. Callers must not wait on a promise after playing again.
    Frames(3 * kRunFrames);
    EXPECT_TRUE(first.IsPending());
    EXPECT_EQ(second.IsResolved(), !GetParam().loops);
}

TEST_P(TweenContractTest, ATweenThatIsNotInterruptibleKeepsItsRunAndTheNewPromiseNamesIt) {
    TweenAnimationBase* tween = Build(0.5f, false, false);
    auto first = tween->PlayPromise();
    Frames(10);
    auto second = tween->PlayPromise();
    tween->Play();  // refused as well
    if (GetParam().loops) {
        Frames(3 * kRunFrames);
        EXPECT_TRUE(first.IsPending());
        EXPECT_TRUE(second.IsPending()) << "a loop has no end";
        EXPECT_TRUE(tween->IsPlaying());
        return;
    }
    // The count starts at the 10 frames already run, so it measures from the first play: about 30
    // if that run was kept, about 40 if a later play restarted it. The bound of 90 keeps a promise
    // that never settles from hanging the test.
    int frames = 10;
    while (second.IsPending() && frames < 3 * kRunFrames) {
        Frame();
        ++frames;
    }
    EXPECT_TRUE(second.IsResolved());
    EXPECT_NEAR(frames, kRunFrames, 2) << "the first run was not restarted";
    // The run finished, yet its first promise is not settled: the newer one took its place even
    // though the play was refused.
    EXPECT_TRUE(first.IsPending());
    EXPECT_FALSE(tween->IsPlaying());
}

TEST_P(TweenContractTest, StopClearsIsPlayingAndAStoppedRunSettlesNothingUnlessItRunsOn) {
    TweenAnimationBase* tween = Build(0.5f);
    auto stopped = tween->PlayPromise();
    Frames(10);
    tween->Stop();
    EXPECT_FALSE(tween->IsPlaying());
    Frames(2 * kRunFrames);
    // Where Stop does not halt the run, it goes on to its end and resolves the promise although
    // IsPlaying is already false. For those kinds a caller cannot take Stop as a cancellation.
    EXPECT_EQ(stopped.IsResolved(), !GetParam().stopHaltsRun && !GetParam().loops);
    EXPECT_FALSE(tween->IsPlaying());

    // A stopped tween must be playable again, whichever way its Stop works.
    auto next = tween->PlayPromise();
    Frames(2 * kRunFrames);
    EXPECT_EQ(next.IsResolved(), !GetParam().loops);
}

TEST_P(TweenContractTest, PlayOnEnablePlaysAtEachEnableAndOtherwiseEnablingClearsIsPlaying) {
    TweenAnimationBase* onEnable = Build(0.5f, true);
    EXPECT_TRUE(onEnable->IsPlaying());
    // Runs with an end are over by now, so for them IsPlaying after the next enable can come only
    // from a new play.
    Frames(2 * kRunFrames);
    onEnable->gameObject()->SetActive(false);
    onEnable->gameObject()->SetActive(true);
    EXPECT_TRUE(onEnable->IsPlaying());

    TweenAnimationBase* plain = Build(0.5f);
    EXPECT_FALSE(plain->IsPlaying());
    auto promise = plain->PlayPromise();
    // 5 of 30 frames: the deactivation hits the run in the middle.
    Frames(5);
    plain->gameObject()->SetActive(false);  // stops its routines, keeps the flag and the promise
    plain->gameObject()->SetActive(true);
    EXPECT_FALSE(plain->IsPlaying());
    Frames(2 * kRunFrames);
    // The run died with the deactivation, or (ScaleTween's, on the global runner) ended at
    // the cleared flag: either way nothing settles the promise.
    EXPECT_TRUE(promise.IsPending());
}

TEST_P(TweenContractTest, ALengthOrSpeedOfZeroNeitherHangsNorDividesByZero) {
    TweenAnimationBase* tween = Build(0.0f);
    auto promise = tween->PlayPromise();
    if (GetParam().loops) {
        Frames(30);
        EXPECT_TRUE(tween->IsPlaying());
        EXPECT_TRUE(promise.IsPending());
    } else {
        // Checked before any frame, so completion has to happen inside PlayPromise.
        EXPECT_TRUE(promise.IsResolved()) << "completes at once";
        EXPECT_FALSE(tween->IsPlaying());
        Frames(30);
    }
    // A division of 0 by 0 would leave NaN in the scale or position without stopping the test, so
    // it is looked for explicitly.
    EXPECT_TRUE(std::isfinite(tween->transform()->localScale().x));
    EXPECT_TRUE(std::isfinite(tween->transform()->position().y));
}

// A length of 0 would put both keys of the line at the same time; a single key with the end value
// stands in for it.
engine::AnimationCurve Line(float seconds) {
    return seconds > 0.0f ? engine::AnimationCurve::Linear(0.0f, 0.0f, seconds, 1.0f)
                          : engine::AnimationCurve({{0.0f, 1.0f}});
}

// The three flags that close each row are realTime, loops and stopHaltsRun, in that order.
const Kind kKinds[] = {
    {"UITweenAnimation",
     [](TweenContractTest& t, engine::GameObject* go, float s) -> TweenAnimationBase* {
         // The image is on the object before the tween is added and reset, so there is a graphic
         // for the alpha curve to act on.
         go->AddComponent<engine::Image>();
         auto* tween = go->AddComponent<UITweenAnimation>();
         tween->Reset();
         tween->scaleAnimation = t.Curve(s);
         tween->alphaAnimation = t.Curve(s);
         return tween;
     },
     true, false, true},
    {"UIMoveTween",
     [](TweenContractTest&, engine::GameObject* go, float s) -> TweenAnimationBase* {
         auto* tween = go->AddComponent<UIMoveTween>();
         // This kind takes its length from duration, so its curve keeps the range 0 to 1 whatever
         // s is. The shake and scale rows below take theirs from the curve's last key.
         tween->duration = s;
         tween->moveTo = engine::GameObject::Create("Target")->transform();
         tween->moveTo->SetPosition({100.0f, 0.0f, 0.0f});
         tween->speedCurve = Line(1.0f);
         return tween;
     },
     true, false, false},
    {"UIShakeTween",
     [](TweenContractTest&, engine::GameObject* go, float s) -> TweenAnimationBase* {
         auto* tween = go->AddComponent<UIShakeTween>();
         tween->shakeCurve = Line(s);
         tween->offsetAmplitude = {5.0f, 5.0f};
         tween->rotationAmplitude = 10.0f;
         return tween;
     },
     true, false, true},
    {"ScaleTween",
     [](TweenContractTest&, engine::GameObject* go, float s) -> TweenAnimationBase* {
         auto* tween = go->AddComponent<ScaleTween>();
         tween->scaleCurve = Line(s);
         return tween;
     },
     false, false, true},
    {"OnceRotationTween",
     [](TweenContractTest& t, engine::GameObject* go, float s) -> TweenAnimationBase* {
         auto* tween = go->AddComponent<OnceRotationTween>();
         tween->animationCurve = t.Curve(s);
         tween->distortionAngle = {0.0f, 0.0f, 30.0f};
         return tween;
     },
     false, false, false},
    {"LoopRotationTween",
     [](TweenContractTest&, engine::GameObject* go, float s) -> TweenAnimationBase* {
         auto* tween = go->AddComponent<LoopRotationTween>();
         // A loop has no length, so s scales its speed: 0.5 gives 45 degrees a second and 0 gives
         // a loop that stands still.
         tween->rotationSpeed = {0.0f, 0.0f, 90.0f * s};
         return tween;
     },
     false, true, true},
    {"SinCanvasAlphaTween",
     [](TweenContractTest&, engine::GameObject* go, float s) -> TweenAnimationBase* {
         auto* tween = go->AddComponent<SinCanvasAlphaTween>();
         tween->canvasGroup = go->AddComponent<engine::CanvasGroup>();
         // A way of s seconds means a speed of 1 / s, so 0.5 gives 2. The test for keeps 0 apart,
         // so the division is not made here and the tween receives a plain speed of 0.
         tween->speed = s > 0.0f ? 1.0f / s : 0.0f;
         return tween;
     },
     false, true, true},
    {"SinMoveTween",
     [](TweenContractTest&, engine::GameObject* go, float s) -> TweenAnimationBase* {
         auto* tween = go->AddComponent<SinMoveTween>();
         tween->freauency = s > 0.0f ? 1.0f / s : 0.0f;
         return tween;
     },
     false, true, true},
};

INSTANTIATE_TEST_SUITE_P(Kinds, TweenContractTest, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<Kind>& info) { return info.param.name; });

}  // namespace
