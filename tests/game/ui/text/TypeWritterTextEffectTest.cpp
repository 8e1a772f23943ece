// TypeWritterTextEffect: reveals a text's drawn letters at a fixed rate on real time.
#include "game/ui/text/TypeWritterTextEffect.h"

#include "engine/ui/Text.h"
#include "tests/engine/ui/UITestSupport.h"
#include "tests/support/CaseName.h"

namespace {

using engine::Vector3;

// The fixture holds one enabled effect at 10 letters a second; at 60 frames a second that is a
// letter every 6 frames, which the frame counts in the tests rely on.
class TypeWritterTextEffectTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas();
        auto* rect = MakeBox("Text", T(canvas), {400, 300}, {400, 300});
        text = rect->gameObject()->AddComponent<engine::Text>();
        text->SetFontSize(24);
        effect = rect->gameObject()->AddComponent<TypeWritterTextEffect>();
        effect->lettersPerSecond = 10;
        // The listener stores the count at the moment of each raise, so heard keeps the order of
        // the steps as well as their number.
        effect->OnType.AddListener([this] { heard.push_back(effect->DrawnLetters()); });
    }
    // The corners of the letters drawn now, in drawing order, one per triangle-stream corner.
    std::vector<Vector3> Drawn() {
        std::vector<engine::UIVertex> stream;
        text->mesh().GetUIVertexStream(stream);
        std::vector<Vector3> corners;
        for (const auto& v : stream) corners.push_back(v.position);
        return corners;
    }
    // The same with the effect off: every letter.
    std::vector<Vector3> AllLetters() {
        // Switching the effect off also finishes a running play, so take this reference before
        // PlayEffect. The frame is needed because the mesh is rebuilt in a frame, not by
        // SetEnabled.
        effect->SetEnabled(false);
        Frame();
        auto all = Drawn();
        effect->SetEnabled(true);
        return all;
    }

    engine::Canvas* canvas = nullptr;
    engine::Text* text = nullptr;
    TypeWritterTextEffect* effect = nullptr;
    std::vector<int> heard;
};

// One row: the text, whether its tags are read as markup, and how many letters should end up
// drawn.
struct CountCase {
    std::string text;
    bool richText;
    int letters;
};

class LetterCountTest : public TypeWritterTextEffectTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(LetterCountTest, CountsTheLettersTheTextDraws) {
    text->SetSupportRichText(GetParam().richText);
    text->SetText(GetParam().text);
    effect->PlayEffect();
    // 200 frames are about 3.3 s, room for some 33 letters, while the longest row has 11.
    Frames(200);
    EXPECT_EQ(effect->LetterCount(), GetParam().letters);
    EXPECT_EQ(effect->DrawnLetters(), GetParam().letters);
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_EQ(static_cast<int>(Drawn().size()), GetParam().letters * TypeWritterTextEffect::VERT_PER_LETTER);
}

// Tags, spaces and line breaks draw nothing: the first row counts Hi (2), there with its comma (6)
// and you (3), so 11. The Cyrillic row counts characters, not bytes. With rich text off the tags
// are drawn themselves, so the last row has 8 letters instead of 1.
INSTANTIATE_TEST_SUITE_P(
    Table, LetterCountTest,
    ::testing::Values(CountCase{"<b>Hi</b> there,\nyou", true, 11}, CountCase{"a b", true, 2},
                      CountCase{"<color=#00ff00>ok</color>  !", true, 3}, CountCase{"<size=30>big</size>", true, 3},
                      CountCase{"Привет мир", true, 9}, CountCase{"   \n ", true, 0}, CountCase{"", true, 0},
                      CountCase{"<b>x</b>", false, 8}),
    [](const auto& info) { return testing_support::CaseName(info.index, info.param.text); });

TEST_F(TypeWritterTextEffectTest, RevealsTheFirstLettersInReadingOrderAcrossAWrap) {
    // The narrow box forces the wrap, so the reveal has to carry on from the end of one line to
    // the start of the next.
    text->rectTransform()->SetSizeDelta({120, 300});
    text->SetText("one two three four five");
    const std::vector<Vector3> all = AllLetters();
    ASSERT_EQ(all.size(), 19u * 6) << "nineteen letters, the breaking spaces draw nothing";
    ASSERT_GE(text->cachedTextGenerator().lineCount(), 3) << "the words wrap";

    effect->PlayEffect();
    for (int step = 1; step <= 19; ++step) {
        Frames(6);  // a letter a tenth of a second
        const std::vector<Vector3> drawn = Drawn();
        // The size is checked against DrawnLetters and not against step, so a letter that arrives
        // a frame late through rounding does not fail the test.
        ASSERT_EQ(static_cast<int>(drawn.size()), effect->DrawnLetters() * 6);
        // What is drawn must be a prefix of the full stream: the same corners at the same places,
        // so letters do not shift while the rest is hidden.
        EXPECT_TRUE(std::equal(drawn.begin(), drawn.end(), all.begin())) << "step " << step;
    }
    Frames(3);
    EXPECT_EQ(effect->DrawnLetters(), 19);
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_EQ(Drawn(), all);
}

TEST_F(TypeWritterTextEffectTest, EachStepRaisesOnTypeAndANewPlayStartsHidden) {
    text->SetText("abc");
    effect->PlayEffect();
    Frames(40);
    // No 0 is heard here, since nothing was shown before the first play. The replay below falls
    // from 3 to 0, and that change is raised.
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 3}));

    heard.clear();
    effect->PlayEffect();
    Frame();
    EXPECT_EQ(heard, (std::vector<int>{0})) << "the first frame hides every letter";
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(TypeWritterTextEffectTest, RunsOnRealTimeAtMostTheFrameCapAFrame) {
    text->SetText("abcdefgh");
    engine::Time::timeScale = 0.0f;
    effect->lettersPerSecond = 100;
    effect->PlayEffect();
    // Uncapped, one second at 100 letters a second would show all 8 letters; capped it gives 0.05
    // x 100 = 5. The time scale of 0 shows that game time plays no part.
    Frame(1.0f);
    EXPECT_EQ(effect->DrawnLetters(), 5) << "a long frame counts 0.05 s";
}

TEST_F(TypeWritterTextEffectTest, FinishingShowsEverythingAndStops) {
    text->SetText("hello world");
    effect->PlayEffect();
    // 15 frames are 0.25 s, so 2.5 letters are due and 2 whole ones are drawn.
    Frames(15);
    ASSERT_EQ(effect->DrawnLetters(), 2);
    effect->FinishEffect();
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_EQ(effect->DrawnLetters(), 10);
    // FinishEffect raises the count at once, but the mesh follows with the next frame: 10 letters
    // of 6 corners.
    Frame();
    EXPECT_EQ(Drawn().size(), 60u);
}

TEST_F(TypeWritterTextEffectTest, ANewTextSetWithThePlayIsCountedBeforeTheFirstStep) {
    text->SetText("ab");
    effect->PlayEffect();
    Frames(30);
    ASSERT_FALSE(effect->IsPlaying());

    text->SetText("a much longer phrase");
    effect->PlayEffect();
    // A count left over from the old text would give 2; the new one has 1 + 4 + 6 + 6 = 17
    // letters.
    effect->FinishEffect();  // before any frame has built the new text
    EXPECT_EQ(effect->DrawnLetters(), 17);
}

TEST_F(TypeWritterTextEffectTest, DisablingFinishesIt) {
    text->SetText("hello");
    effect->PlayEffect();
    // Seven frames show about one letter of five, so the full count below can come only from the
    // disabling.
    Frames(7);
    effect->SetEnabled(false);
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_EQ(effect->DrawnLetters(), 5);
    Frame();
    EXPECT_EQ(Drawn().size(), 30u) << "a disabled effect draws every letter";
}

TEST_F(TypeWritterTextEffectTest, KeepsTheShownCountWhenNotPlaying) {
    text->SetText("hello");
    Frame();
    EXPECT_TRUE(Drawn().empty()) << "nothing shown before the first play";
    effect->PlayEffect();
    Frames(60);
    ASSERT_FALSE(effect->IsPlaying());
    // The colour change rebuilds the mesh with no play running; the effect must apply its kept
    // count of 5 again, or the text would vanish.
    text->SetColor(engine::Color::red());  // a rebuild for another reason
    Frame();
    EXPECT_EQ(Drawn().size(), 30u);
}

}  // namespace
