// The knife selection's content as tools/make_knife_views.py writes it: every knife's display
// model with its skin parts, the window template, and the texts it shows in every language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/ScriptedInput.h"
#include "engine/runtime/Assets.h"
#include "engine/runtime/Instantiate.h"
#include "engine/ui/CanvasScaler.h"
#include "game/localization/LocaleScriptableObject.h"
#include "game/progression/screens/knifeselection/CharacterSelectionScreen.h"
#include "game/progression/screens/knives/KnifeSkinLevelActivator.h"
#include "tests/engine/ui/UITestSupport.h"
#include "tests/support/game/ServicesScene.h"

namespace {

using engine::GameObject;

// These tests read the real assets and also change them, by unlocking knives and choosing the
// current one. The asset cache is therefore cleared on both sides of each test, so that no change
// reaches the next.
class KnifeSelectionContentTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::Assets::Clear();
        // The window test aims its touches in these pixels.
        engine::Screen::SetResolution(540, 960);
        knives = engine::Assets::Load<KnivesStorage>("tuning/economy/Knives");
        // A fatal failure in SetUp keeps the test body from running, so the tests may use knives
        // unchecked.
        ASSERT_NE(knives, nullptr);
    }
    void TearDown() override {
        // The scene's objects go before the assets they were made from.
        UiTest::TearDown();
        engine::Assets::Clear();
    }

    KnivesStorage* knives = nullptr;
};

TEST_F(KnifeSelectionContentTest, EveryKnifeHasADisplayModelWhosePartsFollowItsSkins) {
    ASSERT_FALSE(knives->KnivesData().empty());
    for (const auto& ref : knives->KnivesData()) {
        KnifeData* knife = ref.get();
        ASSERT_NE(knife->uiPrefab, nullptr) << knife->name();
        auto* root = knife->uiPrefab->GetComponent<KnifeDataDependencyRoot>();
        ASSERT_NE(root, nullptr) << knife->name();
        ASSERT_FALSE(root->childDependencies.empty()) << knife->name() << ": no skin parts";
        // The checks run on a copy, so switching its parts leaves the template as it was loaded.
        auto* model = engine::Instantiate(root);
        std::vector<KnifeSkinLevelActivator*> parts;
        for (const auto& part : model->childDependencies) {
            ASSERT_NE(part, nullptr) << knife->name();
            parts.push_back(part.get());
        }
        // Level 0 is the plain knife: no skin part may show.
        model->UpdateData(knife, 0);
        for (auto* part : parts) EXPECT_FALSE(part->gameObject()->activeSelf()) << knife->name() << " at skin 0";
        // The level that opens the last skin; a knife without skins stays at 0.
        model->UpdateData(knife, knife->skins.empty() ? 0 : knife->skins.back().openLevel);
        // A single skin is the plain look, so parts are expected only from the second skin on.
        const bool skinned = knife->skins.size() > 1;
        for (auto* part : parts) {
            // A part whose level is not an index into the skins is left unchecked: with three
            // skins, levels 0 to 2 count and level 3 is skipped.
            if (part->level < knife->skins.size()) {
                EXPECT_EQ(part->gameObject()->activeSelf(), skinned) << knife->name() << " at its last skin";
            }
        }
    }
    // A model can pass the checks above and still log an error while it is built or updated.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(KnifeSelectionContentTest, KnifeNamesAndTheTitleAreTranslatedInEveryLanguage) {
    auto* table = engine::Assets::Load<LocaleScriptableObject>("localization/Locale");
    ASSERT_NE(table, nullptr);
    std::vector<std::string> keys{"knife_selection_title", "Play"};
    for (const auto& knife : knives->KnivesData()) keys.push_back(knife->name());
    for (const auto& key : keys)
        for (int lang = 0; lang < static_cast<int>(table->LanguageCount()); ++lang) {
            std::string value;
            // A missing key and an empty text both fail. The expectation is not fatal, so one run
            // reports each gap in the table.
            EXPECT_TRUE(table->TryGetValue(key, lang, value) && !value.empty()) << key << " in language " << lang;
        }
}

TEST_F(KnifeSelectionContentTest, WindowFromItsTemplateSwipesToTheNextKnifeAndPlays) {
    // With nothing locked, page numbers and knife numbers agree, so page 1 below is the second
    // knife.
    for (const auto& knife : knives->KnivesData()) knife->SetUnlocked(true);
    knives->SetCurrentKnifeData(knives->KnivesData().front().get());
    testing_support::ServicesScene main("Main");
    main.PlainServices({}).Register(knives);
    main.Wake();
    MakeEventSystem();
    engine::Canvas* canvas = MakeCanvas();
    // The canvas matches the screen resolution, so canvas points and touch points coincide.
    T(canvas)->gameObject()->GetComponent<engine::RectTransform>()->SetSizeDelta({540, 960});

    GameObject* prefab = engine::Assets::LoadTemplate("templates/knifeselection/CharacterSelectionScreen");
    ASSERT_NE(prefab, nullptr);
    auto* screen = engine::Instantiate(prefab->GetComponent<CharacterSelectionScreen>(), T(canvas));
    ASSERT_NE(screen, nullptr);
    // These references come from the template alone, with nothing assigned by the test, so a null
    // one means the template was written without it.
    for (bool set : {screen->knivesLayout.get() != nullptr, screen->characterLayout.get() != nullptr,
                     screen->characterIconPrefab.get() != nullptr, screen->knifeIconPrefab.get() != nullptr,
                     screen->playButton.get() != nullptr, screen->openTween.get() != nullptr})
        EXPECT_TRUE(set);
    // The copy is put into the closed state that Open starts from.
    screen->gameObject()->SetActive(false);
    // Asked for before the screen opens; the request must survive the opening and be settled by
    // the tap on play.
    engine::Promise<> confirmed = screen->IfConfirmed();
    screen->Open();
    Frames(30);
    ASSERT_EQ(screen->knivesLayout->PageCount(), static_cast<int>(knives->KnivesData().size()));
    EXPECT_EQ(screen->characterLayout->PageCount(), screen->knivesLayout->PageCount());

    engine::ScriptedInput script;
    // The finger travels 250 of the screen's 540 pixels, enough to turn exactly one page.
    script.Next().Drag(0, {400, 360}, {150, 360}, 10);  // across the model strip, to the left
    Frames(60);
    EXPECT_EQ(screen->knivesLayout->CurrentPage(), 1);
    EXPECT_EQ(knives->CurrentKnifeData(), knives->KnivesData()[1].get());
    script.Next().Tap({270, 110});  // the play button
    Frames(3);
    EXPECT_TRUE(confirmed.IsResolved());
    EXPECT_TRUE(knives->KnivesData()[1]->IsViewed());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
