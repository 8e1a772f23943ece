/*
 * Checks how a text setting with four screen insets becomes the safe area. Parsing is tested alone
 * with a table of texts; the other tests store the setting in Config, apply it directly or by
 * opening a headless surface, and compare the resulting rectangle on a 540 by 960 screen.
 */
#include "engine/platform/ScreenSettings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/platform/RenderSystem.h"
#include "engine/runtime/Config.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

class ScreenSettingsTest : public testing_support::TestWorld {
protected:
    // Config and Screen are static state shared between tests, so both are put back before the
    // world goes.
    void TearDown() override {
        Config::Clear();
        Screen::ReleaseSurface();
        testing_support::TestWorld::TearDown();
    }
};

struct ParseCase {
    const char* text;
    std::optional<ScreenInsets> insets;
};

class ScreenSettingsParseTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ScreenSettingsParseTest, ReadsFourInsetsOrNothing) {
    EXPECT_EQ(ScreenSettings::ParseInsets(GetParam().text), GetParam().insets) << GetParam().text;
}

// Spaces around a number are accepted. A wrong count, a negative number, a gap, a trailing unit or
// nan rejects the whole text; no partial result is returned.
INSTANTIATE_TEST_SUITE_P(Texts, ScreenSettingsParseTest,
                         testing::Values(ParseCase{"0,80,0,40", ScreenInsets{0, 80, 0, 40}},
                                         ParseCase{" 12.5 , 0, 3 ,4 ", ScreenInsets{12.5f, 0, 3, 4}},
                                         ParseCase{"0,80,0", std::nullopt}, ParseCase{"0,80,0,40,1", std::nullopt},
                                         ParseCase{"0,-80,0,40", std::nullopt}, ParseCase{"0,,0,40", std::nullopt},
                                         ParseCase{"top", std::nullopt}, ParseCase{"", std::nullopt},
                                         ParseCase{"0,80px,0,40", std::nullopt}, ParseCase{"0,nan,0,0", std::nullopt}));

TEST_F(ScreenSettingsTest, TheSettingInsetsTheSafeArea) {
    Config::Set(std::string(ScreenSettings::SAFE_AREA_SETTING), "0,80,0,40");
    ScreenSettings::Apply();
    // The values are left, top, right and bottom, and the rectangle starts at the bottom: y is 40
    // and the height is 960 - 80 - 40 = 840.
    EXPECT_EQ(Screen::safeArea(), Rect(0, 40, 540, 840));
}

TEST_F(ScreenSettingsTest, ABadValueIsLoggedWithTheSettingAndLeavesTheWholeScreen) {
    // An inset is in place first, so the full rectangle below shows that a bad value clears
    // earlier insets and does not just leave them alone.
    Screen::SetSurfaceInsets({0, 10, 0, 0});
    Config::Set(std::string(ScreenSettings::SAFE_AREA_SETTING), "notch");
    ScreenSettings::Apply();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "screen.safeArea: 'notch'"));
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 540, 960));
}

TEST_F(ScreenSettingsTest, TheHeadlessSurfaceAppliesItWhenItOpens) {
    Config::Set(std::string(ScreenSettings::SAFE_AREA_SETTING), "10,80,20,0");
    RenderOptions options;
    options.headless = true;
    options.drawEachFrame = false;
    ASSERT_TRUE(RenderSystem::Get().Initialize(options));
    EXPECT_EQ(Screen::safeArea(), Rect(10, 0, 510, 880));
    RenderSystem::Get().Shutdown();
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 540, 960)) << "the surface's insets go with it";
}

}  // namespace
}  // namespace engine
