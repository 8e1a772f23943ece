#include "game/ui/tweens/UITweenAnimation.h"

#include <gtest/gtest.h>

#include "engine/runtime/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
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
        image->SetColor({1.0f, 0.5f, 0.25f, 0.8f});
        tween = panel->AddComponent<UITweenAnimation>();
        tween->canvas = group;
        tween->Reset();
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
    EXPECT_NEAR(Scale(), 19.0f / 60.0f / 0.5f, 1e-3f);
    PausedFrames(12);
    EXPECT_TRUE(promise.IsResolved());
    EXPECT_FALSE(tween->IsPlaying());
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_FLOAT_EQ(image->color().a, 0.8f);
}

TEST_F(UITweenAnimationTest, AFrameAdvancesTheRunAtMostFiftyMilliseconds) {
    tween->Play();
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
    Frames(60);
    EXPECT_FALSE(tween->IsPlaying());
    EXPECT_TRUE(promise.IsPending());
    EXPECT_FLOAT_EQ(Scale(), scale);
    EXPECT_FLOAT_EQ(image->color().a, alpha);
}

}  // namespace
