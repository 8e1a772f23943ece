/*
 * Checks a label component that turns its key into translated text and follows the manager's
 * current language. The fixture registers a manager over a two-language table, and Label builds
 * one object with a text and a localizer. Tests then change language, key, arguments or the
 * enabled state, and read the text that reaches the label. Upper-casing is on by default, which is
 * why most expected texts are capitals.
 */
#include "game/localization/UITextLocalization.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "engine/ui/Font.h"
#include "game/core/DIContainer.h"
#include "game/localization/LocalizationManager.h"
#include "tests/support/game/ServicesScene.h"
#include "tests/support/TestWorld.h"

namespace {

using Key = LocalizationLanguageKey;

// A container with a localization manager on a two-language table.
class UITextLocalizationTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        table.ParseText(
            "Key,English,Russian\n"
            "Play,Play,Играть\n"
            "Level,Level {0},Уровень {0}\n"
            "Broken,Level {1},Уровень {1}\n"
            "Colored,<color=red>go</color>,<color=red>вперёд</color>\n");
        // The fixture owns the font and the manager's language entry holds a plain pointer to it,
        // so the font has to live as long as the manager uses it.
        russianFont = engine::Font::CreateBoxFont();
        testing_support::ServicesScene services("Services");
        manager = services.Add<LocalizationManager>();
        manager->localeFile = &table;
        manager->languages = {{Key::English, {}}, {Key::Russian, russianFont.get()}};
        // The manager's table and languages are filled in before the services wake, and labels are
        // made only afterwards.
        services.Wake();
    }
    UITextLocalization* Label(const std::string& key, const std::string& text = "") {
        auto* go = engine::GameObject::Create("Label");
        // The object stays inactive while it is assembled, so the key and the starting text are in
        // place when activation first localizes the label.
        go->SetActive(false);
        auto* label = go->AddComponent<engine::Text>();
        label->SetText(text);
        auto* localization = go->AddComponent<UITextLocalization>();
        localization->key = key;
        go->SetActive(true);
        return localization;
    }

    LocaleScriptableObject table;
    std::unique_ptr<engine::Font> russianFont;
    LocalizationManager* manager = nullptr;
};

TEST_F(UITextLocalizationTest, ShowsTheTranslationInUpperCaseAndFollowsTheLanguage) {
    auto* play = Label("Play");
    EXPECT_EQ(play->localizationManager.get(), manager);
    EXPECT_EQ(play->label()->text(), "PLAY");
    manager->SetCurrentLanguage(Key::Russian);
    EXPECT_EQ(play->label()->text(), "ИГРАТЬ");
    // A language change swaps the font along with the text when the language's entry has one.
    EXPECT_EQ(play->label()->font(), russianFont.get());
}

TEST_F(UITextLocalizationTest, ADisabledLabelCatchesUpWhenEnabledAgain) {
    auto* play = Label("Play");
    play->SetEnabled(false);
    manager->SetCurrentLanguage(Key::Russian);
    // A disabled label misses the change event, so enabling it has to look the text up again.
    EXPECT_EQ(play->label()->text(), "PLAY");
    play->SetEnabled(true);
    EXPECT_EQ(play->label()->text(), "ИГРАТЬ");
}

TEST_F(UITextLocalizationTest, WithoutAKeyTheLabelsOwnTextIsTheKey) {
    auto* label = Label("", "Play");
    // Label has already localized once, in capitals. The flag takes effect at the next
    // localization, which the language change below sets off.
    label->toUpperCase = false;
    manager->SetCurrentLanguage(Key::Russian);
    EXPECT_EQ(label->label()->text(), "Играть");
}

TEST_F(UITextLocalizationTest, FormatArgumentsFillThePlaceholders) {
    auto* level = Label("Level");
    level->SetFormatArgs({engine::FormatArg::Signed(7, 32)});
    EXPECT_EQ(level->label()->text(), "LEVEL 7");
    manager->SetCurrentLanguage(Key::Russian);
    EXPECT_EQ(level->label()->text(), "УРОВЕНЬ 7");  // the arguments are kept
}

// "{1}" needs two arguments and only one is given, so the translation is shown with its
// placeholder, still in upper case.
TEST_F(UITextLocalizationTest, APlaceholderWithoutItsArgumentShowsTheTextUnformatted) {
    auto* broken = Label("Broken");
    broken->SetFormatArgs({engine::FormatArg::Signed(7, 32)});
    EXPECT_EQ(broken->label()->text(), "LEVEL {1}");
}

TEST_F(UITextLocalizationTest, ArgumentsFromDataWinOverArgumentsFromCode) {
    auto* level = Label("Level");
    // The data arguments are set before SetFormatArgs because that call redraws the label. The
    // redraw then uses "nine" and passes over the 7.
    level->useArgs = true;
    level->stringArgs = {"nine"};
    level->toUpperCase = false;
    level->SetFormatArgs({engine::FormatArg::Signed(7, 32)});
    EXPECT_EQ(level->label()->text(), "Level nine");
}

TEST_F(UITextLocalizationTest, RichTextTagsStayAsWrittenInUpperCase) {
    auto* colored = Label("Colored");
    EXPECT_EQ(colored->label()->text(), "<color=red>GO</color>");
}

TEST_F(UITextLocalizationTest, SettingTheKeyLocalizesUnlessAutolocalizationIsOff) {
    auto* label = Label("Play");
    label->SetKey("Level");
    // No arguments have been given, so the placeholder remains in the text.
    EXPECT_EQ(label->label()->text(), "LEVEL {0}");
    label->disableAutolocalization = true;
    // With the flag set, a new key no longer touches the label, which keeps the text of the
    // previous key.
    label->SetKey("Play");
    EXPECT_EQ(label->label()->text(), "LEVEL {0}");
}

TEST_F(UITextLocalizationTest, ADestroyedLabelStopsListening) {
    auto* play = Label("Play");
    // The label is the only subscriber, so the count must fall to 0 once it is destroyed. The
    // language change at the end would otherwise call into a dead component.
    ASSERT_EQ(manager->LocalisationChanged.Count(), 1u);
    engine::DestroyImmediate(play->gameObject());
    EXPECT_EQ(manager->LocalisationChanged.Count(), 0u);
    manager->SetCurrentLanguage(Key::Russian);
}

}  // namespace
