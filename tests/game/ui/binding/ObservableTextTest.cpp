/*
 * Checks a text label that raises OnChange on every write, whichever way the write arrives. Tests
 * subscribe a listener, then write directly, through the base class, or through components on the
 * same object.
 */
#include "game/ui/binding/ObservableText.h"

#include <gtest/gtest.h>

#include <any>
#include <string>

#include "engine/runtime/GameObject.h"
#include "game/core/DIContainer.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/UITextLocalization.h"
#include "game/ui/binding/TextBinding.h"
#include "tests/support/game/ServicesScene.h"
#include "tests/support/TestWorld.h"

namespace {

class ObservableTextTest : public testing_support::TestWorld {};

TEST_F(ObservableTextTest, EveryWriteIsReportedEvenOfTheSameText) {
    auto* text = engine::GameObject::Create("Label")->AddComponent<ObservableText>();
    int changes = 0;
    text->OnChange.Subscribe([&] { ++changes; });
    text->SetText("a");
    text->SetText("a");
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(text->text(), "a");
}

TEST_F(ObservableTextTest, AWriteThroughTheLabelBaseIsReported) {
    auto* text = engine::GameObject::Create("Label")->AddComponent<ObservableText>();
    int changes = 0;
    text->OnChange.Subscribe([&] { ++changes; });
    // The write has to reach the override through a plain Text pointer, as code that knows only
    // the base type would make it.
    engine::Text* base = text;
    base->SetText("b");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(text->text(), "b");
}

TEST_F(ObservableTextTest, ABindingAndALocalizationLabelWritingItAreReported) {
    LocaleScriptableObject table;
    table.ParseText("Key,English\nPlay,Play\n");
    // Declared after the table, so the manager that points to the table is destroyed first.
    testing_support::ServicesScene services("Services");
    services.Add<LocalizationManager>()->localeFile = &table;
    services.Wake();

    auto* go = engine::GameObject::Create("Label");
    // Kept inactive until the listener and both components are in place, so the localized write
    // made on activation is heard.
    go->SetActive(false);
    auto* text = go->AddComponent<ObservableText>();
    std::string seen;
    text->OnChange.Subscribe([&] { seen += "[" + text->text() + "]"; });
    auto* binding = go->AddComponent<TextBinding>();
    go->AddComponent<UITextLocalization>()->key = "Play";
    go->SetActive(true);
    binding->Handle(std::any(std::string("bound")));
    // Activation writes the localized text, shown in capitals though the table holds "Play", and
    // Handle then writes the bound value.
    EXPECT_EQ(seen, "[PLAY][bound]");
}

}  // namespace
