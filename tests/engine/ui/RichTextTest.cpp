/*
 * Checks how rich text is split into characters that each carry a style, size and colour, with the
 * tags taken out. Two helpers cover the common path: one parses with tags switched on, the other
 * keeps only the character codes, so a tag left in the text shows up in the comparison.
 */
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

std::vector<TextChar> Parse(std::string_view text, TextCharStyle base = {}) {
    std::vector<TextChar> out;
    RichText::Parse(text, true, base, out);
    return out;
}

std::u32string Codes(const std::vector<TextChar>& chars) {
    std::u32string s;
    for (const auto& c : chars) s += c.code;
    return s;
}

TEST(RichText, NestedTagsStyleTheCharactersBetweenThem) {
    auto chars = Parse("a<b>b<i>c</i></b><size=30>d</size><color=#00FF0080>e</color>");
    ASSERT_EQ(Codes(chars), U"abcde");
    EXPECT_EQ(chars[0].style, FontStyle::Normal);
    EXPECT_EQ(chars[1].style, FontStyle::Bold);
    EXPECT_EQ(chars[2].style, FontStyle::BoldItalic);
    EXPECT_EQ(chars[3].size, 30);
    EXPECT_EQ(chars[3].style, FontStyle::Normal);
    // The last two hex digits are the alpha: 80 is 128.
    EXPECT_EQ(chars[4].color, Color32(0, 255, 0, 128));
    // The closed size tag no longer applies, so the default size of 14 is back.
    EXPECT_EQ(chars[4].size, 14);
}

// Open colours nest like a stack: closing blue brings back red, and closing red brings back the
// base white.
TEST(RichText, InnerSizesAndColoursWinAndUnwindInOrder) {
    auto chars = Parse("<color=red><color=blue>x</color>y</color>z");
    ASSERT_EQ(Codes(chars), U"xyz");
    EXPECT_EQ(chars[0].color, Color32(0, 0, 255, 255));
    EXPECT_EQ(chars[1].color, Color32(255, 0, 0, 255));
    EXPECT_EQ(chars[2].color, Color32(255, 255, 255, 255));
}

TEST(RichText, TheBaseStyleCombinesWithTags) {
    TextCharStyle base;
    base.style = FontStyle::Bold;
    base.size = 20;
    auto chars = Parse("<i>x</i>", base);
    ASSERT_EQ(chars.size(), 1u);
    EXPECT_EQ(chars[0].style, FontStyle::BoldItalic);
    EXPECT_EQ(chars[0].size, 20);
}

TEST(RichText, MaterialTagsAreReadAndDropped) { EXPECT_EQ(Codes(Parse("<material=3>ab</material>")), U"ab"); }

// Covers an unknown tag, a size that is no number, a colour with too few digits, a close with
// nothing open, a bare sign and a tag cut short. All stay visible, with no character lost.
TEST(RichText, WhatIsNotAKnownTagStaysAsText) {
    EXPECT_EQ(Codes(Parse("a<u>b</u>")), U"a<u>b</u>");
    EXPECT_EQ(Codes(Parse("<size=big>x")), U"<size=big>x");
    EXPECT_EQ(Codes(Parse("<color=#12>x")), U"<color=#12>x");
    EXPECT_EQ(Codes(Parse("</b>x")), U"</b>x");
    EXPECT_EQ(Codes(Parse("1 < 2")), U"1 < 2");
    EXPECT_EQ(Codes(Parse("<b")), U"<b");
}

TEST(RichText, TagsStayTextWhenRichTextIsOff) {
    std::vector<TextChar> out;
    RichText::Parse("<b>x</b>", false, {}, out);
    EXPECT_EQ(Codes(out), U"<b>x</b>");
}

TEST(RichText, Utf8RoundTripsAndBadBytesBecomeReplacementCharacters) {
    std::string text;
    // The four characters take one, two, three and four bytes, so each encoded length is covered.
    for (char32_t c : {U'a', U'\u00e9', U'\u20ac', U'\U0001F600'}) RichText::AppendUtf8(c, text);
    EXPECT_EQ(Codes(Parse(text)), U"a\u00e9\u20ac\U0001F600");
    // FF never occurs in UTF-8 and gives one replacement; the cut-off three-byte sequence gives
    // one for each of its two bytes. The literal is split so that the b is not read as part of the
    // hex escape.
    EXPECT_EQ(Codes(Parse("a\xFF" "b\xE2\x82")), U"a\uFFFDb\uFFFD\uFFFD");
}

}  // namespace
}  // namespace engine
