/*
 * Checks text layout by populating a generator from a string and settings, then reading back its
 * quads, lines, character counts and extents. Nearly all cases use a box font with fixed metrics,
 * so each expected number can be worked out by hand: at size 10 a line of n characters is 6n wide
 * and 10 tall. Parameterised suites cover counting, wrapping, alignment and best fit, and single
 * tests cover overflow, spacing, rich text and scaling. A last test uses the real default font and
 * looks for ink in its atlas.
 */
#include "engine/ui/TextGenerator.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/CaseName.h"

namespace engine {
namespace {

// The box font at size 10: every character advances 6, a glyph box is 5 x 7
// starting 0.5 after the pen, ascent 8, line height 10.
class TextGeneratorTest : public ::testing::Test {
protected:
    // The centred pivot puts the origin in the middle of the rect, so the default 200 x 100
    // extents run from -100 to 100 in x and from -50 to 50 in y. The settings borrow the fixture's
    // font by raw pointer and must not outlive the fixture.
    TextGenerationSettings Settings(Vector2 extents = {200, 100}) const {
        TextGenerationSettings s;
        s.font = font.get();
        s.fontSize = 10;
        s.generationExtents = extents;
        s.pivot = {0.5f, 0.5f};
        return s;
    }

    // Start indices count visible characters, line breaks included, so they can be compared with
    // positions in the text once its tags are removed.
    std::vector<int> LineStarts() const {
        std::vector<int> starts;
        for (const auto& line : generator.lines()) starts.push_back(line.startCharIdx);
        return starts;
    }

    std::unique_ptr<Font> font = Font::CreateBoxFont();
    TextGenerator generator;
};

// The expected outcome for one string. quads leaves out spaces, line breaks and recognised tags,
// while characters counts spaces and breaks but not recognised tags: "Hi there" is 8 characters
// and 7 quads.
struct CountCase {
    const char* text;
    bool richText;
    int quads;
    int characters;
    std::vector<int> lineStarts;
};

class TextGeneratorCounts : public TextGeneratorTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(TextGeneratorCounts, OneQuadPerDrawnGlyphAndLinesStartAtTheirFirstCharacter) {
    const CountCase& c = GetParam();
    // The default width of 200 holds 33 characters of 6 each, more than any case here has, so the
    // only line starts after 0 come from line breaks.
    auto s = Settings();
    s.richText = c.richText;
    generator.Populate(c.text, s);
    EXPECT_EQ(generator.quadCount(), c.quads) << c.text;
    EXPECT_EQ(static_cast<int>(generator.verts().size()), 4 * c.quads);
    EXPECT_EQ(generator.characterCount(), c.characters) << c.text;
    EXPECT_EQ(LineStarts(), c.lineStarts) << c.text;
    // The static count works from the string alone and must agree with the full layout, tags and
    // multi-byte characters included.
    EXPECT_EQ(TextGenerator::DrawnGlyphCount(c.text, c.richText), c.quads) << "counted without a layout";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextGeneratorCounts,
    ::testing::Values(CountCase{"Hello", true, 5, 5, {0}},         //
                      CountCase{"Hi there", true, 7, 8, {0}},      // no quad for the space
                      CountCase{"ab\ncd", true, 4, 5, {0, 3}},     // none for the break
                      CountCase{"a\n\nb", true, 2, 4, {0, 2, 3}},  // an empty line between
                      CountCase{"ab\n", true, 2, 3, {0, 3}},       // an empty last line
                      CountCase{"   ", true, 0, 3, {0}},           //
                      CountCase{"", true, 0, 0, {0}},              //
                      CountCase{"<b>Bold</b> and <color=#ff0000>red</color>", true, 10, 12, {0}},
                      CountCase{"<size=20>Big</size>\nsmall", true, 8, 9, {0, 4}},
                      CountCase{"x<material=2>y</material>\n<i>z</i>", true, 3, 4, {0, 3}},
                      CountCase{"<b>x</b>", false, 8, 8, {0}},  // tags as text
                      CountCase{"<q>x</b>", true, 8, 8, {0}},   // unknown and unopened tags stay
                      CountCase{"caf\xC3\xA9 \xE2\x82\xAC", true, 5, 6, {0}}),  // code points, not bytes
    [](const auto& info) {
        // gtest needs a distinct name for each parameter, so the index goes in beside the text and
        // the rich or plain mark.
        return testing_support::CaseName(info.index, info.param.text, info.param.richText ? "rich" : "plain");
    });

struct WrapCase {
    const char* text;
    float width;
    std::vector<int> lineStarts;
};

class TextGeneratorWrap : public TextGeneratorTest, public ::testing::WithParamInterface<WrapCase> {};

// Trailing spaces may hang past the edge without forcing a wrap. At width 24, "ab   " measures 30
// yet stays whole, and the next line starts at "cd", index 5. At width 30, "a b c" fits exactly,
// its following space hangs, and "d" starts the second line at index 6.
TEST_P(TextGeneratorWrap, WrapsAfterTheLastSpaceThatFits) {
    const WrapCase& c = GetParam();
    generator.Populate(c.text, Settings({c.width, 100}));
    EXPECT_EQ(LineStarts(), c.lineStarts) << c.text;
}

// Widths divide by the advance of 6. At 60 a line holds 10 characters: "hello world" needs 66, so
// the wrap falls at index 6. At 30 the ten-letter word has no space to break at and is split after
// 5 letters. At 40 "one two" needs 42 and wraps at 4, and the line break then starts "three" at 8.
INSTANTIATE_TEST_SUITE_P(Cases, TextGeneratorWrap,
                         ::testing::Values(WrapCase{"hello world foo", 60, {0, 6}},  // "hello " | "world foo"
                                           WrapCase{"hello world foo", 200, {0}},    //
                                           WrapCase{"abcdefghij", 30, {0, 5}},  // a word longer than a line
                                           WrapCase{"ab   cd", 24, {0, 5}},     // spaces stay on the line
                                           WrapCase{"one two\nthree", 40, {0, 4, 8}},  // wraps and breaks
                                           WrapCase{"a b c d e f", 30, {0, 6}}),
                         [](const auto& info) {
                             // The same text appears at two widths, so the width has to be part of
                             // the name to keep it unique.
                             return testing_support::CaseName(info.param.text, "width", info.param.width);
                         });

// The rect's top left is (-100, 50). The pen starts there, the baseline lies one ascent lower at
// 50 - 8 = 42, and the glyph box adds 0.5 in x and is 5 x 7, which gives the corners (-99.5, 42)
// and (-94.5, 49).
TEST_F(TextGeneratorTest, GlyphQuadsSitOnTheBaselineOfTheFirstLine) {
    generator.Populate("a", Settings());
    ASSERT_EQ(generator.quadCount(), 1);
    const auto& v = generator.verts();
    EXPECT_EQ(v[0].position, Vector3(-99.5f, 42.0f, 0.0f));  // bottom-left: rect left + bearing, baseline
    EXPECT_EQ(v[2].position, Vector3(-94.5f, 49.0f, 0.0f));  // top-right
}

struct AlignCase {
    TextAnchor anchor;
    Vector2 firstBottomLeft;
};

class TextGeneratorAlignment : public TextGeneratorTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextGeneratorAlignment, PlacesTheBlockByTheAnchor) {
    auto s = Settings();
    s.textAnchor = GetParam().anchor;
    // Only "ab" is measured, 12 wide. Aligned right, the line starts at 100 - 12 = 88 and its
    // first glyph at 88.5; counting the space would move it to 82.5.
    generator.Populate("ab ", s);  // the trailing space does not count towards the width
    EXPECT_EQ(Vector2(generator.verts()[0].position), GetParam().firstBottomLeft);
}

// The block is one line, 10 tall. Centred, its top is at 5 and its baseline at 5 - 8 = -3; at the
// bottom, its top is at -40 and its baseline at -48. In x, centring starts the line at -6, so the
// glyph begins at -5.5.
INSTANTIATE_TEST_SUITE_P(Cases, TextGeneratorAlignment,
                         ::testing::Values(AlignCase{TextAnchor::UpperLeft, {-99.5f, 42.0f}},
                                           AlignCase{TextAnchor::UpperRight, {88.5f, 42.0f}},
                                           AlignCase{TextAnchor::MiddleCenter, {-5.5f, -3.0f}},
                                           AlignCase{TextAnchor::LowerLeft, {-99.5f, -48.0f}},
                                           AlignCase{TextAnchor::LowerRight, {88.5f, -48.0f}}),
                         [](const auto& info) {
                             return testing_support::CaseName("anchor", static_cast<int>(info.param.anchor));
                         });

TEST_F(TextGeneratorTest, TruncateDropsTheLinesThatDoNotFitAndOverflowKeepsThem) {
    // Two lines take 20 of the 25 units and a third would need 30, so "c" is dropped and Populate
    // returns false. The visible count of 4 still includes both line breaks, while characterCount
    // keeps the full 5.
    auto s = Settings({200, 25});
    EXPECT_FALSE(generator.Populate("a\nb\nc", s));
    EXPECT_EQ(generator.lineCount(), 2);
    EXPECT_EQ(generator.quadCount(), 2);
    EXPECT_EQ(generator.characterCountVisible(), 4);
    EXPECT_EQ(generator.characterCount(), 5);

    s.verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_TRUE(generator.Populate("a\nb\nc", s));
    EXPECT_EQ(generator.quadCount(), 3);
}

TEST_F(TextGeneratorTest, HorizontalOverflowNeverWraps) {
    auto s = Settings({30, 100});
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    generator.Populate("hello world", s);
    EXPECT_EQ(generator.lineCount(), 1);
    // The rect ends at x = 15, but the unwrapped line is 11 * 6 = 66 wide, so the reported extents
    // must reach beyond the rect.
    EXPECT_GT(generator.rectExtents().xMax(), 15.0f);
}

TEST_F(TextGeneratorTest, LineSpacingSpreadsTheLines) {
    auto s = Settings();
    s.lineSpacing = 2.0f;
    generator.Populate("a\nb", s);
    ASSERT_EQ(generator.lineCount(), 2);
    EXPECT_FLOAT_EQ(generator.lines()[0].topY, 50.0f);
    // Doubled spacing makes the step between line tops 20 instead of 10. The first line does not
    // move: it stays at the rect's top, 50.
    EXPECT_FLOAT_EQ(generator.lines()[1].topY, 30.0f);
}

TEST_F(TextGeneratorTest, RichTextColoursAndSizesItsGlyphs) {
    auto s = Settings();
    s.color = Color::white();
    generator.Populate("a<color=red>b</color><size=20>c</size>", s);
    ASSERT_EQ(generator.quadCount(), 3);
    // Each glyph owns four consecutive vertices starting at the bottom left, then the top left, so
    // a, b and c begin at 0, 4 and 8, and the difference in y between the first two is the glyph's
    // height.
    const auto& v = generator.verts();
    EXPECT_EQ(v[0].color, Color32(255, 255, 255, 255));
    EXPECT_EQ(v[4].color, Color32(255, 0, 0, 255));
    float smallHeight = v[1].position.y - v[0].position.y;
    float bigHeight = v[9].position.y - v[8].position.y;
    EXPECT_FLOAT_EQ(bigHeight, 2.0f * smallHeight);
}

TEST_F(TextGeneratorTest, PreferredSizes) {
    // The width is that of the longest line, 3 * 6 = 18, and the height is two lines of 10.
    EXPECT_FLOAT_EQ(generator.GetPreferredWidth("abc\nde", Settings()), 18.0f);
    EXPECT_FLOAT_EQ(generator.GetPreferredHeight("abc\nde", Settings()), 20.0f);
    // Height depends on the width given: at 12 only two characters fit, so "abcd" becomes two
    // lines.
    EXPECT_FLOAT_EQ(generator.GetPreferredHeight("abcd", Settings({12, 100})), 20.0f);  // wraps at that width
}

struct FitCase {
    Vector2 extents;
    int size;
};

class TextGeneratorBestFit : public TextGeneratorTest, public ::testing::WithParamInterface<FitCase> {};

// At size s the ten characters are 6s wide and one line is s tall. Extents of 120 x 10 would allow
// 20 by width but only 10 by height; 1000 x 1000 would allow far more, so the maximum of 40
// decides. A single line shows the size was not reached by wrapping.
TEST_P(TextGeneratorBestFit, PicksTheLargestSizeThatFits) {
    auto s = Settings(GetParam().extents);
    s.resizeTextForBestFit = true;
    s.resizeTextMinSize = 2;
    s.resizeTextMaxSize = 40;
    generator.Populate("abcdefghij", s);
    EXPECT_EQ(generator.fontSizeUsedForBestFit(), GetParam().size);
    EXPECT_EQ(generator.lineCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextGeneratorBestFit,
                         ::testing::Values(FitCase{{60, 10}, 10},    // both sides just fit at 10
                                           FitCase{{120, 10}, 10},   // the height limits it
                                           FitCase{{120, 100}, 20},  // the width limits it
                                           FitCase{{1000, 1000}, 40}),
                         [](const auto& info) {
                             return testing_support::CaseName("extents", info.param.extents.x,
                                                              info.param.extents.y);
                         });

TEST_F(TextGeneratorTest, AScaleFactorRendersLargerGlyphsAtTheSameLayout) {
    generator.Populate("ab", Settings());
    // This has to be a copy, because the next Populate replaces the generator's vertices.
    auto unscaled = generator.verts();
    auto s = Settings();
    s.scaleFactor = 2.0f;
    generator.Populate("ab", s);
    ASSERT_EQ(generator.verts().size(), unscaled.size());
    for (size_t i = 0; i < unscaled.size(); ++i) EXPECT_EQ(generator.verts()[i].position, unscaled[i].position);
}

TEST(TextGeneratorFont, DejaVuGlyphsComeFromTheAtlas) {
    Font* font = Font::Default();
    // Without the installed font the default falls back to the box font, so the test is skipped
    // rather than failed.
    if (font->isBoxFont()) GTEST_SKIP() << "DejaVu Sans is not installed";
    TextGenerator generator;
    TextGenerationSettings s;
    s.font = font;
    s.fontSize = 24;
    s.generationExtents = {400, 100};
    generator.Populate("Hello, world", s);
    ASSERT_EQ(generator.quadCount(), 11);
    // Inside the first glyph's uv box some texels are inked.
    const auto& v = generator.verts();
    const Texture* atlas = font->atlasTexture();
    // Turns the first glyph's uv box into a texel range. Vertices 0 and 2 are opposite corners and
    // give the x range. In y, uv runs upwards while atlas rows run downwards, so the top edge,
    // from vertex 1, gives the smaller row.
    int x0 = static_cast<int>(v[0].uv0.x * atlas->width()), x1 = static_cast<int>(v[2].uv0.x * atlas->width());
    int y0 = static_cast<int>((1.0f - v[1].uv0.y) * atlas->height()), y1 = static_cast<int>((1.0f - v[0].uv0.y) * atlas->height());
    int inked = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) inked += atlas->GetPixel(x, y).a > 128;
    EXPECT_GT(inked, 10);
    EXPECT_GT(v[2].position.x - v[0].position.x, 5.0f);
}

}  // namespace
}  // namespace engine
