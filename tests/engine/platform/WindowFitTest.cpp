/*
 * Checks that a window size is scaled down to fit an area with its proportions kept, and is
 * otherwise left as it was.
 */
#include "engine/platform/WindowFit.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(WindowFit, AWindowTooLargeForTheAreaShrinksKeepingItsShape) {
    struct Case {
        WindowSize wanted, area, expected;
    };
    // The tighter side sets the scale: 900 / 960 turns a width of 540 into 506.25, given as 506.
    // In the 1 by 1 area the width would be 0.56 but comes out as 1.
    const Case cases[] = {
        {{540, 960}, {1440, 900}, {506, 900}},   // a 900-pixel-high screen
        {{540, 960}, {1920, 1080}, {540, 960}},  // fits: unchanged
        {{540, 960}, {400, 2000}, {400, 711}},   // too narrow
        {{540, 960}, {0, 0}, {540, 960}},        // the display's area is unknown
        {{540, 960}, {1, 1}, {1, 1}},
    };
    for (const Case& c : cases) {
        const WindowSize fitted = FitWindow(c.wanted, c.area);
        EXPECT_EQ(fitted, c.expected) << c.area.width << "x" << c.area.height << " gave " << fitted.width << "x"
                                      << fitted.height;
    }
}

}  // namespace
}  // namespace engine
