/*
 * Checks the scale factor a canvas scaler computes for a given screen size, as a table of cases
 * against one reference resolution of 800 x 600. Each case sets up a fresh scaler and calls
 * ComputeScale with the screen as an argument, so no canvas or scene is needed.
 */
#include "engine/ui/CanvasScaler.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/CaseName.h"

namespace engine {
namespace {

struct ScaleCase {
    CanvasScaler::ScaleMode mode;
    CanvasScaler::ScreenMatchMode match;
    float matchWidthOrHeight;
    Vector2 screen;
    float expected;
};

class CanvasScalerCases : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScalerCases, ScaleFactorForTheScreen) {
    const ScaleCase& c = GetParam();
    CanvasScaler scaler;
    scaler.SetUiScaleMode(c.mode);
    // Set in each case, though only the constant pixel size case returns it; the others show that
    // scaling with the screen ignores it.
    scaler.SetScaleFactor(1.5f);
    scaler.SetReferenceResolution({800, 600});
    scaler.SetScreenMatchMode(c.match);
    scaler.SetMatchWidthOrHeight(c.matchWidthOrHeight);
    EXPECT_NEAR(scaler.ComputeScale(c.screen), c.expected, 1e-4f);
}

using Mode = CanvasScaler::ScaleMode;
using Match = CanvasScaler::ScreenMatchMode;

// A screen of 800 x 1200 has ratios 1 (width) and 2 (height): match 0 gives 1, match 1 gives 2,
// and 0.5 gives 2^0.5, not the average 1.5. At 1600 x 600 the ratios are 2 and 1; Expand takes the
// smaller, Shrink the larger.
INSTANTIATE_TEST_SUITE_P(
    Cases, CanvasScalerCases,
    ::testing::Values(
        ScaleCase{Mode::ConstantPixelSize, Match::MatchWidthOrHeight, 0, {1600, 1200}, 1.5f},
        ScaleCase{Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0, {1600, 1200}, 2.0f},
        ScaleCase{Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0, {800, 1200}, 1.0f},
        ScaleCase{Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 1, {800, 1200}, 2.0f},
        ScaleCase{Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0.5f, {800, 1200}, std::sqrt(2.0f)},
        ScaleCase{Mode::ScaleWithScreenSize, Match::Expand, 0, {1600, 600}, 1.0f},
        ScaleCase{Mode::ScaleWithScreenSize, Match::Shrink, 0, {1600, 600}, 2.0f}),
    [](const auto& info) {
        // The name is built from the fields that tell the cases apart, since gtest refuses
        // duplicate names.
        return testing_support::CaseName("mode", static_cast<int>(info.param.mode), "match",
                                         static_cast<int>(info.param.match), info.param.matchWidthOrHeight,
                                         "screen", info.param.screen.x, info.param.screen.y);
    });

}  // namespace
}  // namespace engine
