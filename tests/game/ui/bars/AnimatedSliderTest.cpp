/*
 * Checks a bar that eases its slider towards a new value on real time, with game time standing
 * still. The fixture wires the slider and speed while the bar is inactive, then wakes it for one
 * frame. Tests call SetValue, let paused frames pass and read the slider.
 */
#include "game/ui/bars/AnimatedSlider.h"

#include <gtest/gtest.h>

#include "game/core/CurveUtils.h"
#include "tests/game/ui/bars/BarsTestWorld.h"

namespace bars_test {
namespace {

class AnimatedSliderTest : public BarsTestWorld {
protected:
    void SetUp() override {
        BarsTestWorld::SetUp();
        slider = MakeSlider(10);
        bar = MakeInactive<AnimatedSlider>("Bar");
        bar->slider = slider;
        bar->speed = 2;  // half a second of real time
        bar->gameObject()->SetActive(true);
        Frame();
    }

    engine::Slider* slider = nullptr;
    AnimatedSlider* bar = nullptr;
};

TEST_F(AnimatedSliderTest, ItEasesToTheValueOnRealTimeWhileTheGameIsPaused) {
    bar->SetValue(50, 100);
    EXPECT_FLOAT_EQ(slider->maxValue(), 100);
    PausedFrames(10, 0.02f);  // p = 0.4 after the first step and ten more
    // Progress is real time times speed 2. A first step of 1/60 s gives about 0.033, and ten
    // frames of 0.02 s add 0.04 each, about 0.433 in all.
    float p = 2 * (1.0f / 60.0f) + 10 * 0.04f;
    EXPECT_NEAR(slider->value(), 50 * CurveUtils::EaseOutZeroOne(p), 1e-3f);
    PausedFrames(20, 0.02f);
    EXPECT_FLOAT_EQ(slider->value(), 50);
}

TEST_F(AnimatedSliderTest, ALongFrameAdvancesAtMostFiftyMilliseconds) {
    bar->SetValue(8);
    float first = 2 * (1.0f / 60.0f);
    PausedFrames(1, 1.0f);
    // The 1 s frame adds only 0.05 * 2 = 0.1, for a progress of about 0.133. Uncapped, the bar
    // would already stand at 8.
    EXPECT_NEAR(slider->value(), 8 * CurveUtils::EaseOutZeroOne(first + 2 * 0.05f), 1e-3f);
}

TEST_F(AnimatedSliderTest, ANewValueRestartsFromWhereTheBarStands) {
    bar->SetValue(10);
    PausedFrames(5, 0.02f);
    float reached = slider->value();
    ASSERT_GT(reached, 0);
    bar->SetValue(0);
    PausedFrames(40, 0.02f);
    EXPECT_FLOAT_EQ(slider->value(), 0);
    EXPECT_LT(reached, 10);
}

TEST_F(AnimatedSliderTest, AHiddenBarChangesNothing) {
    bar->gameObject()->SetActive(false);
    bar->SetValue(5, 20);
    EXPECT_FLOAT_EQ(slider->value(), 0);
    // The new maximum of 20 is dropped along with the value, so the 10 from SetUp remains.
    EXPECT_FLOAT_EQ(slider->maxValue(), 10);
}

TEST_F(AnimatedSliderTest, WithNoSpeedTheBarJumpsInsteadOfNeverArriving) {
    bar->speed = 0;
    bar->SetValue(7);
    // No frame runs after SetValue, so the jump has to happen inside the call.
    EXPECT_FLOAT_EQ(slider->value(), 7);
}

TEST_F(AnimatedSliderTest, DeactivatingTheBarEndsTheAnimationWhereItStands) {
    bar->SetValue(10);
    PausedFrames(5, 0.02f);
    bar->gameObject()->SetActive(false);
    float stood = slider->value();
    PausedFrames(40, 0.02f);
    bar->gameObject()->SetActive(true);
    // These 0.8 s outlast the half-second animation, so one that resumed on activation would have
    // reached 10.
    PausedFrames(40, 0.02f);
    EXPECT_FLOAT_EQ(slider->value(), stood);
}

}  // namespace
}  // namespace bars_test
