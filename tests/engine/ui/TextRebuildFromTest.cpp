/*
 * Checks that a text's mesh can be rebuilt from a substitute string without changing the stored
 * text or marking it dirty. The substitute lasts through steady frames until something else
 * dirties the vertices, and the next frame then builds from the real text again.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "tests/engine/ui/UITestSupport.h"

namespace ui_test {
namespace {

class TextRebuildFromTest : public UiTest {
protected:
    Text* MakeText(const std::string& s) {
        auto* text = MakeBox("Text", T(MakeCanvas()), {400, 300}, {200, 100})->gameObject()->AddComponent<Text>();
        text->SetFont(font.get());
        text->SetFontSize(10);
        text->SetText(s);
        return text;
    }

    std::unique_ptr<Font> font = Font::CreateBoxFont();
};

TEST_F(TextRebuildFromTest, TheMeshShowsTheSubstituteWhileTheTextStaysAndNothingIsMarkedDirty) {
    Text* text = MakeText("Hello there");
    // Clears the dirty state left by setup; otherwise a pending rebuild could overwrite the
    // substitute.
    Frame();
    ASSERT_FALSE(text->verticesDirty());
    text->RebuildFrom("He");
    EXPECT_EQ(text->mesh().currentVertCount(), 8);
    EXPECT_EQ(text->text(), "Hello there");
    EXPECT_FALSE(text->verticesDirty());

    Frame();
    EXPECT_EQ(text->mesh().currentVertCount(), 8);  // a steady frame keeps the substitute

    text->SetVerticesDirty();
    Frame();
    // "Hello there" has ten drawn glyphs, as the space gets no quad.
    EXPECT_EQ(text->mesh().currentVertCount(), 4 * 10);  // the next real rebuild shows the text again
}

}  // namespace
}  // namespace ui_test
