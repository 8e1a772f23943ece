#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/ui/UITestSupport.h"

namespace ui_test {
namespace {

class TextTest : public UiTest {
protected:
    // Each call makes a new canvas and leaves it in the fixture, so a test can go on to add a
    // scaler to the one its text sits on.
    Text* MakeText(const std::string& s, Vector2 size = {200, 100}) {
        canvas = MakeCanvas();
        auto* text = MakeBox("Text", T(canvas), {400, 300}, size)->gameObject()->AddComponent<Text>();
        text->SetFont(font.get());
        text->SetFontSize(10);
        text->SetText(s);
        return text;
    }

    std::unique_ptr<Font> font = Font::CreateBoxFont();
    Canvas* canvas = nullptr;
};

TEST_F(TextTest, LineStartsCountTheVisibleTextWithoutTags) {
    // "one two" would need 42 of the 40 available, hence the wrap at 4. No Frame runs first: the
    // reads below must give laid-out results by themselves.
    Text* text = MakeText("<b>one</b> <color=red>two</color>\n<size=12>three</size>", {40, 100});
    // Visible: "one two\nthree"; "one " wraps before "two".
    EXPECT_EQ(text->lineStartIndices(), (std::vector<int>{0, 4, 8}));
    EXPECT_EQ(text->cachedTextGenerator().characterCount(), 13);
    EXPECT_EQ(text->cachedTextGenerator().lineCount(), 3);
    EXPECT_EQ(text->mesh().currentVertCount(), 4 * 11);
}

TEST_F(TextTest, ChangingTheTextRebuildsTheMeshOnTheNextFrameOnly) {
    Text* text = MakeText("abc");
    Frame();
    EXPECT_EQ(text->mesh().currentVertCount(), 12);
    uint32_t builds = text->rebuildCount();

    Frame();
    EXPECT_EQ(text->rebuildCount(), builds);  // nothing changed

    text->SetText("ab cd\nef");
    Frame();
    EXPECT_EQ(text->rebuildCount(), builds + 1);
    // "ab cd\nef" draws six glyphs of four vertices; the space and the break add none.
    EXPECT_EQ(text->mesh().currentVertCount(), 24);
}

TEST_F(TextTest, ACanvasScaleChangeRendersTheGlyphsAgain) {
    Text* text = MakeText("abc");
    Frame();
    uint32_t builds = text->rebuildCount();
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->SetScaleFactor(2.0f);
    Frame();
    // Requires only that a rebuild happened, not how many the new scaler caused.
    EXPECT_GT(text->rebuildCount(), builds);
    EXPECT_FLOAT_EQ(text->pixelsPerUnit(), 2.0f);
}

TEST_F(TextTest, TheTextReportsItsPreferredSizeToLayout) {
    Text* text = MakeText("abc\nde", {300, 100});
    EXPECT_FLOAT_EQ(text->preferredWidth(), 18.0f);
    EXPECT_FLOAT_EQ(text->preferredHeight(), 20.0f);

    auto* fitter = text->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    Frame();
    EXPECT_FLOAT_EQ(text->rectTransform()->rect().width, 18.0f);
    EXPECT_FLOAT_EQ(text->rectTransform()->rect().height, 20.0f);

    // The box is 18 wide when this longer text arrives. The height has to follow the new width of
    // 48: measured at 18, the eight letters would wrap into three lines and give 30 instead of 10.
    text->SetText("abcdefgh");
    Frame();
    EXPECT_FLOAT_EQ(text->rectTransform()->rect().width, 48.0f);
    EXPECT_FLOAT_EQ(text->rectTransform()->rect().height, 10.0f);
}

// Lays out a string of its own in place of the text it holds.
class ShoutingText : public Text {
public:
    std::string shown;

protected:
    // The view points into shown, so it stays valid only until that string is changed. Writing
    // shown marks nothing dirty, which is why the test below sets it before the first Frame.
    std::string_view shownText() const override { return shown; }
};

TEST_F(TextTest, ASubclassMayLayOutAnotherStringThanItsText) {
    canvas = MakeCanvas();
    auto* text = MakeBox("Text", T(canvas), {400, 300}, {200, 100})->gameObject()->AddComponent<ShoutingText>();
    text->SetFont(font.get());
    text->SetFontSize(10);
    text->SetText("ab");
    text->shown = "a b c";
    Frame();
    EXPECT_EQ(text->mesh().currentVertCount(), 4 * 3);
    EXPECT_EQ(text->text(), "ab");
    // Five characters of 6 make 30, where the stored "ab" would measure 12.
    EXPECT_FLOAT_EQ(text->preferredWidth(), 30.0f) << "the layout measures it too";
}

TEST_F(TextTest, TheDefaultFontIsUsedWhenNoneIsSet) {
    canvas = MakeCanvas();
    auto* text = MakeBox("Text", T(canvas), {400, 300}, {300, 60})->gameObject()->AddComponent<Text>();
    text->SetText("Hi there");
    EXPECT_EQ(text->font(), Font::Default());
    EXPECT_EQ(text->cachedTextGenerator().quadCount(), 7);
    EXPECT_EQ(text->mainTexture(), Font::Default()->atlasTexture());
}

}  // namespace
}  // namespace ui_test
