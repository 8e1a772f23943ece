#include "game/ui/graphics/LetterSpacing.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/UITestSupport.h"

namespace ui_test {
namespace {

class LetterSpacingTest : public UiTest {
protected:
    Text* MakeText(const std::string& s, TextAnchor alignment, Vector2 size = {300, 200}, int fontSize = 30) {
        auto* text = MakeBox("Text", T(MakeCanvas()), {400, 300}, size)->gameObject()->AddComponent<Text>();
        text->SetFont(font.get());
        text->SetFontSize(fontSize);
        text->SetAlignment(alignment);
        text->SetText(s);
        return text;
    }

    // How far each glyph moved once the spacing is added, from the first vertex of each glyph.
    std::vector<float> Shifts(Text* text, float spacing) {
        text->Rebuild();
        std::vector<float> before;
        for (size_t i = 0; i < text->mesh().vertices().size(); i += 4) before.push_back(text->mesh().vertices()[i].position.x);
        auto* effect = text->gameObject()->AddComponent<LetterSpacing>();
        effect->SetSpacing(spacing);
        text->Rebuild();
        std::vector<float> shifts;
        const auto& after = text->mesh().vertices();
        EXPECT_EQ(after.size(), before.size() * 6);
        for (size_t g = 0; g < before.size() && g * 6 < after.size(); ++g) {
            // Every vertex of a glyph moves together.
            for (size_t v = g * 6; v < g * 6 + 6; ++v) EXPECT_FLOAT_EQ(after[v].position.x - after[g * 6].position.x,
                                                                        VertexOffsetInQuad(v - g * 6, text, g));
            shifts.push_back(after[g * 6].position.x - before[g]);
        }
        return shifts;
    }

    // The quad's own x offsets as a triangle list: bl, tl, tr, tr, br, bl.
    float VertexOffsetInQuad(size_t k, Text* text, size_t glyph) {
        static const int corner[6] = {0, 1, 2, 2, 3, 0};
        const auto& gen = text->cachedTextGenerator().verts();
        return gen[glyph * 4 + corner[k]].position.x - gen[glyph * 4].position.x;
    }

    static void ExpectShifts(const std::vector<float>& actual, const std::vector<float>& expected) {
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-3f) << "glyph " << i;
    }

    std::unique_ptr<Font> font = Font::CreateBoxFont();
};

TEST_F(LetterSpacingTest, ACentredLineSpreadsAboutItsMiddle) {
    // 10 % of 30 points is 3 units a letter; five letters centred move by -6 .. 6.
    ExpectShifts(Shifts(MakeText("abcde", TextAnchor::MiddleCenter), 10), {-6, -3, 0, 3, 6});
}

struct SpacingCase {
    const char* text;
    TextAnchor alignment;
    std::vector<float> shifts;  // in letters of 3 units
};

class LetterSpacingCounts : public LetterSpacingTest, public ::testing::WithParamInterface<SpacingCase> {};

TEST_P(LetterSpacingCounts, GlyphsMoveByTheirVisibleIndexOnTheirLine) {
    const SpacingCase& c = GetParam();
    std::vector<float> expected;
    for (float s : c.shifts) expected.push_back(3 * s);
    ExpectShifts(Shifts(MakeText(c.text, c.alignment), 10), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LetterSpacingCounts,
    ::testing::Values(
        // A space has no glyph but takes a place.
        SpacingCase{"ab cd", TextAnchor::UpperLeft, {0, 1, 3, 4}},
        // Each line starts again; the line break is no letter of either line.
        SpacingCase{"ab\ncde", TextAnchor::UpperLeft, {0, 1, 0, 1, 2}},
        SpacingCase{"ab\ncde", TextAnchor::UpperRight, {-1, 0, -2, -1, 0}},
        // Tags have no glyph and take no place.
        SpacingCase{"<b>ab</b><color=red>c</color>", TextAnchor::UpperLeft, {0, 1, 2}},
        SpacingCase{"a<size=20>b</size> c", TextAnchor::MiddleCenter, {-1.5f, -0.5f, 1.5f}}));

TEST_F(LetterSpacingTest, AWordBrokenInsideKeepsEveryLetterAtTheWrap) {
    Text* text = MakeText("abcdefgh", TextAnchor::UpperLeft, {30, 200}, 10);
    ASSERT_GE(text->cachedTextGenerator().lineCount(), 2);
    std::vector<int> starts = text->lineStartIndices();
    std::vector<float> expected;
    for (int i = 0; i < 8; ++i) {
        int line = 0;
        while (line + 1 < static_cast<int>(starts.size()) && starts[line + 1] <= i) ++line;
        expected.push_back(static_cast<float>(i - starts[line]) * 1.0f);  // 10 % of 10 points
    }
    ExpectShifts(Shifts(text, 10), expected);
}

TEST_F(LetterSpacingTest, AWrapAtASpaceDropsOnlyTheSpace) {
    Text* text = MakeText("ab cd ef", TextAnchor::UpperRight, {20, 200}, 10);
    ASSERT_EQ(text->lineStartIndices(), (std::vector<int>{0, 3, 6}));
    // Each line of two letters, right-aligned: the breaking space does not widen it.
    ExpectShifts(Shifts(text, 10), {-1, 0, -1, 0, -1, 0});
}

TEST_F(LetterSpacingTest, ChangingTheSpacingRedrawsTheTextOnlyWhenItDiffers) {
    Text* text = MakeText("abc", TextAnchor::UpperLeft);
    auto* effect = text->gameObject()->AddComponent<LetterSpacing>();
    text->Rebuild();
    effect->SetSpacing(0);
    EXPECT_FALSE(text->verticesDirty());
    effect->SetSpacing(5);
    EXPECT_TRUE(text->verticesDirty());
    EXPECT_EQ(effect->Text(), text);
}

}  // namespace
}  // namespace ui_test
