#include "game/ui/hud/LevelProgressBar.h"

#include <gtest/gtest.h>

#include "tests/game/ui/bars/BarsTestWorld.h"

namespace bars_test {
namespace {

class LevelProgressBarTest : public BarsTestWorld {
protected:
    void SetUp() override {
        BarsTestWorld::SetUp();
        slider = MakeSlider();
        bar = MakeInactive<LevelProgressBar>("Progress");
        bar->slider = slider;
        bar->animationSpeed = 2.5f;
        bar->Open();
    }

    engine::Slider* slider = nullptr;
    LevelProgressBar* bar = nullptr;
};

TEST_F(LevelProgressBarTest, ItStepsOnGameTimeAndStopsLessThanAStepShort) {
    bar->UpdateProgress(0.8f);
    EXPECT_FLOAT_EQ(bar->value, 0.8f);
    // The request's own step saw no frame yet; then 0.05 a frame (0.1 clamped): p = 0.125 a frame.
    Frames(3, 0.1f);
    EXPECT_NEAR(slider->value(), 0.8f * 0.25f, 1e-4f);
    Frames(20, 0.05f);
    // The last set was at p = 1.0; the run ends in the frame p passes 1, with no set of its own.
    EXPECT_NEAR(slider->value(), 0.8f, 1e-4f);

    bar->animationSpeed = 3.0f;
    bar->UpdateProgress(0.0f);
    Frames(40, 0.05f);
    EXPECT_GT(slider->value(), 0.0f);  // steps of 0.15: the last set was at p = 0.9
    EXPECT_NEAR(slider->value(), 0.8f * 0.1f, 1e-3f);
}

TEST_F(LevelProgressBarTest, ItStandsStillWhileTheGameIsPaused) {
    bar->UpdateProgress(1.0f);
    PausedFrames(30);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
}

TEST_F(LevelProgressBarTest, AClosedBarAndABarWithNoSpeedTakeTheProgressAtOnce) {
    bar->Close();
    bar->UpdateProgress(0.4f);
    EXPECT_FLOAT_EQ(slider->value(), 0.4f);

    bar->Open();
    bar->animationSpeed = 0;
    bar->UpdateProgress(0.9f);
    EXPECT_FLOAT_EQ(slider->value(), 0.9f);
}

TEST_F(LevelProgressBarTest, AForcedProgressStopsTheAnimationAndKeepsTheTarget) {
    bar->UpdateProgress(1.0f);
    Frames(2, 0.05f);
    bar->ForceUpdateProgress(0.3f);
    Frames(10, 0.05f);
    EXPECT_FLOAT_EQ(slider->value(), 0.3f);
    EXPECT_FLOAT_EQ(bar->value, 1.0f);
}

}  // namespace
}  // namespace bars_test
