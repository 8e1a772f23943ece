/*
 * Checks the text helpers used for labels: judging a format pattern, filling it, keeping arguments
 * alive and upper-casing UTF-8 text. FormatOrKeep gives back the pattern unchanged when it is
 * malformed or asks for an argument that was not passed. Upper-casing is tried on several
 * alphabets, with and without sparing the rich-text tags.
 */
#include "game/localization/TextFormatting.h"

#include <gtest/gtest.h>

#include "tests/support/CaseName.h"

namespace {

struct FormCase {
    const char* pattern;
    size_t args;
    bool wellFormed;
};

class WellFormedTest : public ::testing::TestWithParam<FormCase> {};

TEST_P(WellFormedTest, Judges) {
    EXPECT_EQ(TextFormatting::IsWellFormed(GetParam().pattern, GetParam().args), GetParam().wellFormed)
        << GetParam().pattern;
}

// Indices start at 0, so "{1}" needs two arguments. Doubled braces are literal text and need none,
// a lone brace of either kind is an error, and a width or format may follow the index but a space
// may not.
INSTANTIATE_TEST_SUITE_P(
    Cases, WellFormedTest,
    ::testing::Values(FormCase{"plain", 0, true}, FormCase{"{0} and {1}", 2, true}, FormCase{"{1}", 1, false},
                      FormCase{"{0}", 0, false}, FormCase{"{{0}}", 0, true}, FormCase{"a } b", 1, false},
                      FormCase{"a { b", 1, false}, FormCase{"{0", 1, false}, FormCase{"{x}", 1, false},
                      FormCase{"{0:D2}", 1, true}, FormCase{"{0,5}", 1, true}, FormCase{"{0 }", 1, false},
                      FormCase{"{}", 1, false}),
    [](const auto& info) {
        // Some patterns differ only in punctuation, such as "{0" and "{}", so the case index goes
        // into the name too.
        return testing_support::CaseName(info.index, info.param.pattern, info.param.args);
    });

TEST(TextFormattingTest, FormatsOrShowsTheTextAsItStands) {
    std::vector<engine::FormatArg> args = {engine::FormatArg::Signed(7, 32)};
    EXPECT_EQ(TextFormatting::FormatOrKeep("Level {0}", args), "Level 7");
    EXPECT_EQ(TextFormatting::FormatOrKeep("Level {0} of {1}", args), "Level {0} of {1}");
    EXPECT_EQ(TextFormatting::FormatOrKeep("Level } {0}", args), "Level } {0}");
}

TEST(TextFormattingTest, OwnedArgumentsOutliveTheirSource) {
    std::vector<engine::FormatArg> args;
    {
        std::string text = "temporary";
        // Owned must copy the characters: text is overwritten and then destroyed before args is
        // used.
        args = TextFormatting::Owned({engine::FormatArg::Text(text)});
        text.assign("overwritten");
    }
    EXPECT_EQ(TextFormatting::FormatOrKeep("{0}", args), "temporary");
}

TEST(TextFormattingTest, UpperCaseOfEveryAlphabetTheGameUses) {
    EXPECT_EQ(TextFormatting::ToUpper("play 1!"), "PLAY 1!");
    EXPECT_EQ(TextFormatting::ToUpper("играть ёж"), "ИГРАТЬ ЁЖ");
    EXPECT_EQ(TextFormatting::ToUpper("paramètres ça"), "PARAMÈTRES ÇA");
    // Most accented Latin letters here sit 0x20 above their capitals, but ÿ is U+00FF and its
    // capital is U+0178, so a fixed offset fails for it.
    EXPECT_EQ(TextFormatting::ToUpper("einstellungen ÿ"), "EINSTELLUNGEN Ÿ");
    // Case mapping ignores the language: both the dotted i and the Turkish dotless ı become a
    // plain I.
    EXPECT_EQ(TextFormatting::ToUpper("yükleniyor ğış"), "YÜKLENIYOR ĞIŞ");
    EXPECT_EQ(TextFormatting::ToUpper("źż ąć"), "ŹŻ ĄĆ");
    EXPECT_EQ(TextFormatting::ToUpper("开始 プレイ"), "开始 プレイ");
    EXPECT_EQ(TextFormatting::ToUpper("<color=red>x</color>"), "<COLOR=RED>X</COLOR>");
    EXPECT_EQ(TextFormatting::ToUpperOutsideTags("<color=red>x</color> <b>y</b>"),
              "<color=red>X</color> <b>Y</b>");
    // 0xC3 starts a two-byte UTF-8 sequence whose second byte is absent, so there is no letter to
    // convert and nothing may be read past the end.
    std::string broken = "a\xC3";  // a cut sequence passes through
    EXPECT_EQ(TextFormatting::ToUpper(broken), "A\xC3");
}

}  // namespace
