/*
 * These tests pin colour conversion and arithmetic: RGB to HSV and back, float channels to bytes
 * and back, blending, and hex text. Each HSV row is used both ways, so its h, s and v are the
 * expected output of one call and the input of the other. Byte results are compared as Color32, so
 * rounding shows up as an exact integer.
 */
#include "engine/core/Color.h"

#include <gtest/gtest.h>

#include "tests/engine/core/MathExpect.h"

namespace engine {
namespace {

TEST(Color, HSVRoundTripsThroughTheColourWheel) {
    struct Case {
        Color rgb;
        float h, s, v;
    };
    // Hue is a fraction of a full turn, not degrees. For the last row the maximum is blue and the
    // spread 0.8 - 0.2 = 0.6, so s = 0.6 / 0.8 = 0.75 and h = (4 + (0.2 - 0.4) / 0.6) / 6 =
    // 0.6111. Greys have no spread, and their hue is expected to be 0.
    const Case cases[] = {
        {Color::red(), 0, 1, 1},
        {Color::green(), 1 / 3.0f, 1, 1},
        {Color::blue(), 2 / 3.0f, 1, 1},
        {Color::yellow(), 1 / 6.0f, 1, 1},
        {Color::magenta(), 5 / 6.0f, 1, 1},
        {Color::white(), 0, 0, 1},
        {Color::black(), 0, 0, 0},
        {Color::gray(), 0, 0, 0.5f},
        {Color(0.5f, 0.25f, 0.25f), 0, 0.5f, 0.5f},
        {Color(0.2f, 0.4f, 0.8f), 0.6111111f, 0.75f, 0.8f},
    };
    for (const auto& c : cases) {
        // Starting at -1, outside the valid range, makes an output that is never written fail the
        // checks.
        float h = -1, s = -1, v = -1;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-5f) << c.rgb;
        EXPECT_NEAR(s, c.s, 1e-5f) << c.rgb;
        EXPECT_NEAR(v, c.v, 1e-5f) << c.rgb;
        EXPECT_EQ(Color::HSVToRGB(c.h, c.s, c.v), c.rgb);
    }
    EXPECT_EQ(Color::HSVToRGB(1.0f, 1, 1), Color::red());  // hue wraps
}

TEST(Color, BytesRoundAndClamp) {
    Color32 bytes = Color(1.0f, 0.5f, -0.2f, 1.7f);
    // 0.5 * 255 = 127.5 goes up to 128, while -0.2 and 1.7 are clamped to 0 and 255.
    EXPECT_EQ(bytes, Color32(255, 128, 0, 255));
    Color back = Color32(255, 51, 0, 102);
    EXPECT_EQ(back, Color(1.0f, 0.2f, 0.0f, 0.4f));
    EXPECT_EQ(Color32::Lerp(Color32(0, 0, 0, 0), Color32(255, 255, 255, 255), 0.5f),
              Color32(128, 128, 128, 128));
}

TEST(Color, LerpAndArithmetic) {
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.25f), Color(0.25f, 0.25f, 0.25f, 1));
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 4), Color::white());
    EXPECT_EQ(Color::LerpUnclamped(Color::clear(), Color(0.1f, 0.1f, 0.1f, 0.1f), 2),
              Color(0.2f, 0.2f, 0.2f, 0.2f));
    EXPECT_EQ(Color::white() * Color(0.5f, 0.2f, 1, 0.5f), Color(0.5f, 0.2f, 1, 0.5f));
    // Addition covers alpha too and does not clamp: 1 + 1 = 2.
    EXPECT_EQ(Color::red() + Color::green(), Color(1, 1, 0, 2));
    EXPECT_EQ(Color::white() * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_NE(Color::red(), Color::red().WithAlpha(0.5f));
    EXPECT_FLOAT_EQ(Color::white().grayscale(), 1.0f);
    EXPECT_FLOAT_EQ(Color(0.1f, 0.7f, 0.3f).maxColorComponent(), 0.7f);
}

TEST(Color, ParsesAndWritesHtmlHex) {
    struct Case {
        const char* text;
        Color32 expected;
    };
    // Three- and four-digit forms double each digit, so 8 becomes 0x88 = 136. Without alpha digits
    // the colour is opaque, and the leading # is optional.
    const Case cases[] = {{"#FF8000", {255, 128, 0, 255}},
                          {"ff800080", {255, 128, 0, 128}},
                          {"#F80", {255, 136, 0, 255}},
                          {"#0f08", {0, 255, 0, 136}}};
    for (const auto& c : cases) {
        Color parsed;
        ASSERT_TRUE(Color::TryParseHtml(c.text, parsed)) << c.text;
        EXPECT_EQ(Color32(parsed), c.expected) << c.text;
    }
    // A failed parse must leave the output as it was; cyan would reveal a partial write.
    Color untouched = Color::cyan();
    EXPECT_FALSE(Color::TryParseHtml("#12345", untouched));
    EXPECT_FALSE(Color::TryParseHtml("#GG0000", untouched));
    EXPECT_FALSE(Color::TryParseHtml("", untouched));
    EXPECT_EQ(untouched, Color::cyan());
    EXPECT_EQ(Color::ToHtmlRGBA(Color32(255, 128, 0, 17)), "FF800011");
}

}  // namespace
}  // namespace engine
