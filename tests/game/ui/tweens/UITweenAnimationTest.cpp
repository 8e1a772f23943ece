/*
 * Steps a test world frame by frame and reads the pose a tween leaves behind: object scale, image
 * and shadow alpha, and the canvas group's alpha and input blocking. Without a delay the first
 * frame after Play adds no time, so after n frames of 1/60 s a run stands at (n-1)/60 s, and a 0.5
 * s curve needs 31 frames. Objects are built inactive and woken once their fields are set. The
 * second fixture adds no state; it groups the cases on restarts, delays, reverse play and alpha
 * handling.
 */
#include "game/ui/tweens/UITweenAnimation.h"

#include <gtest/gtest.h>

#include "engine/runtime/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "tests/game/ui/tweens/TweenTestWorld.h"

namespace {

class UITweenAnimationTest : public tween_test::TweenTestWorld {
protected:
    void SetUp() override {
        TweenTestWorld::SetUp();
        panel = engine::GameObject::Create("Panel");
        panel->SetActive(false);  // awakes once its fields are set, as a scene would give them
        group = panel->AddComponent<engine::CanvasGroup>();
        image = panel->AddComponent<engine::Image>();
        // Four distinct channel values, so a write to the wrong channel or a lost alpha of 0.8
        // shows up in the checks.
        image->SetColor({1.0f, 0.5f, 0.25f, 0.8f});
        tween = panel->AddComponent<UITweenAnimation>();
        tween->canvas = group;
        tween->Reset();
        // Scale and alpha both rise from 0 to 1 over 0.5 s, so the expected factor at time t is t
        // / 0.5.
        tween->scaleAnimation = Curve(0.5f);
        tween->alphaAnimation = Curve(0.5f);
        panel->SetActive(true);
    }
    float Scale() const { return panel->transform()->localScale().x; }

    engine::GameObject* panel = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::Image* image = nullptr;
    UITweenAnimation* tween = nullptr;
};

TEST_F(UITweenAnimationTest, RunsOnRealTimeWhileTheGameIsPaused) {
    auto promise = tween->PlayPromise();
    PausedFrames(20);
    EXPECT_TRUE(tween->IsPlaying());
    // Twenty frames count 19 steps: 19/60 s is 0.317 s, or 0.633 of the curve.
    EXPECT_NEAR(Scale(), 19.0f / 60.0f / 0.5f, 1e-3f);
    // After 32 frames the run stands at 31/60 = 0.517 s, past its end at 0.5 s. The pose is then
    // the curve's last value applied to the image's own alpha: 1 * 0.8.
    PausedFrames(12);
    EXPECT_TRUE(promise.IsResolved());
    EXPECT_FALSE(tween->IsPlaying());
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_FLOAT_EQ(image->color().a, 0.8f);
}

TEST_F(UITweenAnimationTest, AFrameAdvancesTheRunAtMostFiftyMilliseconds) {
    tween->Play();
    // The first long frame adds no time and the second is cut from 1 s to 0.05 s, which gives a
    // scale of 0.1. Unclamped, the run would already be over.
    Frame(1.0f);
    Frame(1.0f);
    EXPECT_NEAR(Scale(), 0.05f / 0.5f, 1e-4f);
    EXPECT_TRUE(tween->IsPlaying());
}

TEST_F(UITweenAnimationTest, StopLeavesThePoseAndThePromisePending) {
    auto promise = tween->PlayPromise();
    Frames(10);
    const float scale = Scale();
    const float alpha = image->color().a;
    tween->Stop();
    // Sixty frames would be enough to finish the 0.5 s run, so an unchanged pose shows that
    // nothing animates after Stop.
    Frames(60);
    EXPECT_FALSE(tween->IsPlaying());
    EXPECT_TRUE(promise.IsPending());
    EXPECT_FLOAT_EQ(Scale(), scale);
    EXPECT_FLOAT_EQ(image->color().a, alpha);
}

}  // namespace

namespace {

class UITweenAnimationCasesTest : public UITweenAnimationTest {};

TEST_F(UITweenAnimationCasesTest, AnInterruptibleRestartRunsBesideTheFirstWhichSettlesTheNewPromise) {
    auto first = tween->PlayPromise();
    Frames(15);
    // The first run is not cancelled. Both runs now write the same pose, and the first one to end
    // settles the promise handed out last, which leaves `first` pending.
    auto second = tween->PlayPromise();
    // 15 + 16 frames make 31, so the first run reaches 30/60 s, its end. The second run has had 16
    // of them and stands at 15/60 s, half way.
    Frames(16);  // the first run's end
    EXPECT_TRUE(first.IsPending());
    EXPECT_TRUE(second.IsResolved());
    EXPECT_FALSE(tween->IsPlaying()) << "cleared though the second run still animates";
    Frames(1);
    EXPECT_LT(Scale(), 1.0f) << "the second run goes on from its own start";
    // The second run has now had 37 frames, 36/60 s, and is past its own end.
    Frames(20);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(UITweenAnimationCasesTest, TheGroupBlocksInputAgainOnlyWhenTheRunEndsVisible) {
    tween->changeCanvasAlpha = true;
    tween->alphaAnimation = Curve(0.5f, 1.0f, 0.0f);  // a fade-out
    tween->Play();
    // Play clears the blocking in the call itself, before any frame; the alpha at the end of the
    // run decides whether it comes back.
    EXPECT_FALSE(group->blocksRaycasts());
    Frames(40);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    EXPECT_FALSE(group->blocksRaycasts()) << "a faded-out group stays click-through";

    tween->alphaAnimation = Curve(0.5f, 0.0f, 1.0f);
    tween->Play();
    Frames(40);
    EXPECT_TRUE(group->blocksRaycasts());
}

TEST_F(UITweenAnimationCasesTest, AlphaScalesEachGraphicsOwnOrOverridesIt) {
    struct Case {
        bool overrideAlpha;
        float imageAlpha;
        float shadowAlpha;
    };
    // Without the override the image gets 0.8 * 0.5 = 0.4, with it plainly 0.5. The shadow's
    // factor 0.03125 is 0.5 to the fifth power: 0.6 * 0.03125 = 0.01875 from its own alpha, or 0.5
    // * 0.03125 = 0.015625 with the override.
    for (const Case c : {Case{false, 0.8f * 0.5f, 0.6f * 0.03125f}, Case{true, 0.5f, 0.015625f}}) {
        SCOPED_TRACE(c.overrideAlpha);
        auto* go = engine::GameObject::Create("Faded");
        go->SetActive(false);
        auto* canvasGroup = go->AddComponent<engine::CanvasGroup>();
        auto* img = go->AddComponent<engine::Image>();
        img->SetColor({1.0f, 0.5f, 0.25f, 0.8f});
        auto* shadow = go->AddComponent<engine::Shadow>();
        shadow->SetEffectColor({0.0f, 0.0f, 0.0f, 0.6f});
        auto* fade = go->AddComponent<UITweenAnimation>();
        fade->Reset();
        fade->canvas = canvasGroup;
        fade->changeCanvasAlpha = true;
        fade->overrideAlpha = c.overrideAlpha;
        fade->alphaAnimation = Curve(1.0f, 0.5f, 0.5f);  // a steady 0.5
        go->SetActive(true);
        // The flat curve gives 0.5 at time 0 too, and Play applies that first sample itself, so
        // the checks need no frame.
        fade->Play();
        EXPECT_FLOAT_EQ(img->color().a, c.imageAlpha);
        EXPECT_FLOAT_EQ(img->color().r, 1.0f) << "other channels stay";
        EXPECT_NEAR(shadow->effectColor().a, c.shadowAlpha, 1e-6f);
        EXPECT_FLOAT_EQ(canvasGroup->alpha(), 0.5f);
    }
}

TEST_F(UITweenAnimationCasesTest, OnlyActiveShadowsUnderAFadingGroupAreCollected) {
    auto* go = engine::GameObject::Create("Group");
    go->SetActive(false);
    auto* canvasGroup = go->AddComponent<engine::CanvasGroup>();
    auto* shown = engine::GameObject::Create("Shown");
    shown->transform()->SetParent(go->transform());
    auto* collected = shown->AddComponent<engine::Shadow>();
    auto* hidden = engine::GameObject::Create("Hidden");
    hidden->transform()->SetParent(go->transform());
    // Inactive before the group wakes and plays, which keeps its shadow out of the fade.
    hidden->SetActive(false);
    auto* skipped = hidden->AddComponent<engine::Shadow>();
    for (engine::Shadow* shadow : {collected, skipped}) shadow->SetEffectColor({0.0f, 0.0f, 0.0f, 1.0f});
    auto* fade = go->AddComponent<UITweenAnimation>();
    fade->canvas = canvasGroup;
    fade->changeCanvasAlpha = true;
    fade->alphaAnimation = Curve(1.0f, 0.5f, 0.5f);
    go->SetActive(true);
    fade->Play();
    EXPECT_NEAR(collected->effectColor().a, 0.03125f, 1e-6f);
    EXPECT_FLOAT_EQ(skipped->effectColor().a, 1.0f);

    fade->changeCanvasAlpha = false;  // the shadows and the group are left alone then
    // A curve of 0 makes a stray write visible: an alpha touched by this run would drop to 0
    // instead of keeping the earlier 0.03125 and 0.5.
    fade->alphaAnimation = Curve(1.0f, 0.0f, 0.0f);
    fade->Play();
    EXPECT_NEAR(collected->effectColor().a, 0.03125f, 1e-6f);
    EXPECT_FLOAT_EQ(canvasGroup->alpha(), 0.5f);
}

TEST_F(UITweenAnimationCasesTest, TheDelayCountsClampedRealTimeFromTheStartFrame) {
    tween->InitSelf(0.1f);
    // This step comes before Play, yet its 1/60 s is taken off the delay.
    engine::Player::Get().Step(1.0f / 60.0f);  // the start frame's step counts
    tween->Play();
    EXPECT_FLOAT_EQ(Scale(), 0.0f);
    Frame(1.0f);  // clamped to 0.05: 0.1 - 1/60 - 0.05 left
    EXPECT_TRUE(tween->IsPlaying());
    EXPECT_FLOAT_EQ(Scale(), 0.0f);
    // 0.1 - 1/60 - 0.05 leaves 1/30 s, which is two frames of 1/60 s.
    Frame(1.0f / 60.0f);
    Frame(1.0f / 60.0f);  // reaches 0 here and samples time 0
    EXPECT_FLOAT_EQ(Scale(), 0.0f);
    Frame(1.0f / 60.0f);
    EXPECT_NEAR(Scale(), (1.0f / 60.0f) / 0.5f, 1e-4f);
}

TEST_F(UITweenAnimationCasesTest, PlayRevertRunsBackwardsAndResetTweenRestoresTheRest) {
    tween->PlayRevert();
    // A reversed run begins at the curve's end, so the scale reads 1 before any frame has passed.
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    Frames(40);
    EXPECT_FLOAT_EQ(Scale(), 0.0f);
    EXPECT_FLOAT_EQ(image->color().a, 0.0f);
    EXPECT_FALSE(tween->IsPlaying());

    // The reversed run left scale and alpha at 0, so the 1 and 0.8 checked below must come from
    // ResetTween and not from the pose before it.
    tween->Play();
    Frames(5);
    tween->ResetTween();
    EXPECT_FALSE(tween->IsPlaying());
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_FLOAT_EQ(image->color().a, 0.8f);
    EXPECT_TRUE(group->blocksRaycasts());
}

TEST_F(UITweenAnimationCasesTest, ResolvingOnTheStartSettlesThePromiseAtOnce) {
    // The promise then marks the start of the run instead of its end, so it is resolved while the
    // tween still plays.
    tween->resolvePromiseOnAnimationStart = true;
    auto promise = tween->PlayPromise();
    EXPECT_TRUE(promise.IsResolved());
    EXPECT_TRUE(tween->IsPlaying());
}

TEST_F(UITweenAnimationCasesTest, OnlyTheFlaggedAxesScale) {
    auto* go = engine::GameObject::Create("Axes");
    go->SetActive(false);
    go->transform()->SetLocalScale({2.0f, 3.0f, 4.0f});
    auto* axes = go->AddComponent<UITweenAnimation>();
    axes->scaleY = false;
    axes->scaleAnimation = Curve(1.0f, 0.5f, 0.5f);
    go->SetActive(true);
    axes->Play();
    // x becomes 2 * 0.5 = 1 and y keeps 3 because its flag is off. z keeps 4 although the test
    // sets no flag for it, so it is left out by default.
    EXPECT_EQ(go->transform()->localScale(), engine::Vector3(1.0f, 3.0f, 4.0f));
}

}  // namespace
