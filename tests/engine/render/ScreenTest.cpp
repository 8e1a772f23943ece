#include "engine/render/Screen.h"

#include <gtest/gtest.h>

#include "tests/support/TestWorld.h"

namespace engine {
namespace {

class ScreenTest : public testing_support::TestWorld {};

TEST_F(ScreenTest, PhoneSizedPortraitByDefault) {
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
    EXPECT_FLOAT_EQ(Screen::dpi(), 160.0f);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 540, 960));
}

TEST_F(ScreenTest, ResolutionAndSafeAreaCanBeSetAndAreUndoneByTheReset) {
    Screen::SetResolution(1280, 720);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 1280, 720)) << "the whole screen follows the size";
    int w = 0, h = 0;
    EXPECT_TRUE(Screen::TakeResolutionRequest(w, h));
    EXPECT_EQ(w, 1280);
    EXPECT_FALSE(Screen::TakeResolutionRequest(w, h)) << "taken once";
    Screen::SetSafeArea({0, 40, 1280, 640});
    EXPECT_EQ(Screen::safeArea(), Rect(0, 40, 1280, 640));
    World::Reset();
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 540, 960));
}

TEST_F(ScreenTest, SquareCountsAsPortrait) {
    Screen::SetResolution(600, 600);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
}

TEST_F(ScreenTest, LockingTurnsASurfaceHeldTheOtherWayAndStopsAutorotation) {
    EXPECT_TRUE(Screen::autorotate());
    Screen::SetResolution(960, 540);
    Screen::LockOrientation(ScreenOrientation::Portrait);
    EXPECT_FALSE(Screen::autorotate());
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
    Screen::LockOrientation(ScreenOrientation::Portrait);  // already upright: unchanged
    EXPECT_EQ(Screen::width(), 540);
    Screen::LockOrientation(ScreenOrientation::LandscapeRight);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
    Screen::SetAutorotate(true);
    EXPECT_TRUE(Screen::autorotate());
}

TEST(ScreenFlip, TurnsBottomLeftIntoTopLeftAndBack) {
    EXPECT_EQ(Screen::FlipY({10, 0}, 960), Vector2(10, 960));
    EXPECT_EQ(Screen::FlipY({10, 900}, 960), Vector2(10, 60));
    EXPECT_EQ(Screen::FlipY(Screen::FlipY({3, 7}, 100), 100), Vector2(3, 7));
}

}  // namespace
}  // namespace engine
