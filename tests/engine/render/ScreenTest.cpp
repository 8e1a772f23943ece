/*
 * Exercises the static Screen state: size, orientation, safe area, and the flip between
 * bottom-left and top-left origins. Orientation is worked out from the size, and the safe area is
 * an override if one is set, otherwise the screen less the surface's insets. World::Reset brings
 * back the default size and drops the override, but a surface's insets outlast it, so tests that
 * set insets also release the surface.
 */
#include "engine/render/Screen.h"

#include <gtest/gtest.h>

#include <string>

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
    // SetResolution leaves a request behind; the first call hands it over and clears it.
    EXPECT_TRUE(Screen::TakeResolutionRequest(w, h));
    EXPECT_EQ(w, 1280);
    EXPECT_FALSE(Screen::TakeResolutionRequest(w, h)) << "taken once";
    // The values are x, y, width and height from the bottom: 40 + 640 = 680, which leaves 40 free
    // at the top as well.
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
    // The surface is 960 by 540, wider than it is high, so locking to portrait swaps the two
    // sides.
    Screen::LockOrientation(ScreenOrientation::Portrait);
    EXPECT_FALSE(Screen::autorotate());
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
    Screen::LockOrientation(ScreenOrientation::Portrait);  // already upright: unchanged
    EXPECT_EQ(Screen::width(), 540);
    Screen::LockOrientation(ScreenOrientation::LandscapeRight);
    // The side asked for is not kept: the surface is turned to landscape, and a wide surface reads
    // back as LandscapeLeft.
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
    Screen::SetAutorotate(true);
    EXPECT_TRUE(Screen::autorotate());
}

TEST(ScreenFlip, TurnsBottomLeftIntoTopLeftAndBack) {
    EXPECT_EQ(Screen::FlipY({10, 0}, 960), Vector2(10, 960));
    // Only y changes, to height less y: 960 - 900 = 60. Doing it twice gives the first value back.
    EXPECT_EQ(Screen::FlipY({10, 900}, 960), Vector2(10, 60));
    EXPECT_EQ(Screen::FlipY(Screen::FlipY({3, 7}, 100), 100), Vector2(3, 7));
}

// The surface's insets give the safe area; the screen clamps it, so a minimised window or insets
// meant for a larger screen never give a negative area.
struct InsetCase {
    const char* name;
    int width, height;
    // The order is left, top, right, bottom. For AllSides, {10, 40, 20, 30} puts the area at x 10,
    // y 30, with a width of 540 - 10 - 20 = 510 and a height of 960 - 40 - 30 = 890.
    ScreenInsets insets;
    Rect safeArea;
};

class ScreenInsetsTest : public testing_support::TestWorld, public testing::WithParamInterface<InsetCase> {
protected:
    // Insets outlive a world reset, so without this release they would shrink the safe area in the
    // tests that follow.
    void TearDown() override {
        Screen::ReleaseSurface();
        testing_support::TestWorld::TearDown();
    }
};

TEST_P(ScreenInsetsTest, SafeAreaIsTheScreenLessItsInsets) {
    const InsetCase& c = GetParam();
    Screen::SetSurface(c.width, c.height, 160.0f);
    Screen::SetSurfaceInsets(c.insets);
    EXPECT_EQ(Screen::safeArea(), c.safeArea);
    World::Reset();
    EXPECT_EQ(Screen::safeArea(), c.safeArea) << "the surface's insets outlive the world reset";
}

// Minimised clamps the bottom inset of 40 to the height of 1, which leaves y at 1 and no height.
// In WiderThanTheScreen 100 - 80 - 80 is below zero, so the width becomes 0.
INSTANTIATE_TEST_SUITE_P(
    Insets, ScreenInsetsTest,
    testing::Values(InsetCase{"None", 540, 960, {}, {0, 0, 540, 960}},
                    InsetCase{"TopNotch", 1080, 2400, {0, 80, 0, 0}, {0, 0, 1080, 2320}},
                    InsetCase{"AllSides", 540, 960, {10, 40, 20, 30}, {10, 30, 510, 890}},
                    InsetCase{"Minimised", 1, 1, {0, 80, 0, 40}, {0, 1, 1, 0}},
                    InsetCase{"WiderThanTheScreen", 100, 200, {80, 0, 80, 0}, {80, 0, 0, 200}},
                    InsetCase{"NegativeInsetsAreNone", 540, 960, {-5, -5, -5, -5}, {0, 0, 540, 960}}),
    [](const testing::TestParamInfo<InsetCase>& info) { return std::string(info.param.name); });

TEST_F(ScreenTest, ReleasingTheSurfaceDropsItsInsetsAndAnOverrideWinsOverThem) {
    Screen::SetSurfaceInsets({0, 80, 0, 0});
    Screen::SetSafeArea({0, 0, 100, 100});
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 100, 100));
    // Dropping the override lets the insets show again: 960 - 80 = 880 high, with y still 0
    // because the inset comes off the top.
    Screen::ResetSafeArea();
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 540, 880));
    Screen::ReleaseSurface();
    EXPECT_EQ(Screen::surfaceInsets(), ScreenInsets{});
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 540, 960));
}

}  // namespace
}  // namespace engine
