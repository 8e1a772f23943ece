/*
 * Checks that the level label shows a level's place within its own set, counted from one, and that
 * the window closes when there is no place to show. The fixture supplies a text table, a
 * localization service and a levels service holding two sets, and registers both services before
 * the window is built. Each test then hands Open a level pointer and reads the result from the
 * label's text or from the window's state.
 */
#include "game/ui/hud/LevelGameUI.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/ui/Text.h"
#include "game/localization/LocaleScriptableObject.h"
#include "game/localization/LocalizationManager.h"
#include "game/progression/economy/LevelsManager.h"
#include "tests/game/core/DIContainerTestAccess.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using Key = LocalizationLanguageKey;

// Two level sets, Jungle with four levels and Desert with three, and the closed level
// label whose text is "Level {0}".
class LevelGameUITest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // The table is parsed from text with a header row of the key and the languages; {0} is
        // where the number goes.
        table.ParseText("Key,English\nLevelNumber,Level {0}\n");
        GameObject* services = GameObject::Create("Services");
        auto* localization = services->AddComponent<LocalizationManager>();
        localization->localeFile = &table;
        localization->languages = {{Key::English, {}}};
        jungle = MakeSet("Jungle", 4);
        desert = MakeSet("Desert", 3);
        levels = services->AddComponent<LevelsManager>();
        // The manager gets plain pointers. The fixture owns the sets through its members and keeps
        // them alive for as long as the manager may use them.
        levels->levelsDataSet = {jungle.get(), desert.get()};
        DIContainerTestAccess::RegisterAs<LocalizationManager>(localization);
        DIContainerTestAccess::RegisterAs<LevelsManager>(levels);

        GameObject* window = GameObject::Create("LevelUI");
        window->SetActive(false);
        levelUI = window->AddComponent<LevelGameUI>();
        GameObject* label = GameObject::Create("LevelName");
        label->transform()->SetParent(window->transform());
        text = label->AddComponent<engine::Text>();
        auto* localized = label->AddComponent<UITextLocalization>();
        localized->key = "LevelNumber";
        // Upper case is turned off so that the label's text can be compared with the table's
        // wording as written.
        localized->toUpperCase = false;
        levelUI->levelName = localized;
    }
    // The ids are the set's name and an index from 0, as in Desert0 to Desert2, so no id occurs in
    // both sets.
    static std::unique_ptr<LevelsData> MakeSet(const std::string& name, int count) {
        auto set = std::make_unique<LevelsData>();
        set->SetName(name);
        for (int i = 0; i < count; ++i) {
            LevelData level;
            level.id = name + std::to_string(i);
            set->data.push_back(level);
        }
        return set;
    }

    LocaleScriptableObject table;
    std::unique_ptr<LevelsData> jungle, desert;
    LevelsManager* levels = nullptr;
    LevelGameUI* levelUI = nullptr;
    engine::Text* text = nullptr;
};

TEST_F(LevelGameUITest, ShowsThePositionWithinTheLevelsOwnSet) {
    // Index 2 in Desert is its third level, hence "Level 3". A count running on through both sets
    // would give 7, after Jungle's four.
    levelUI->Open(&desert->data[2]);
    EXPECT_TRUE(levelUI->IsOpened());
    EXPECT_EQ(text->text(), "Level 3");

    levelUI->Open(&jungle->data[0]);
    EXPECT_EQ(text->text(), "Level 1");
}

TEST_F(LevelGameUITest, ClosesForALevelNoSetHolds) {
    LevelData stranger;
    // Built like a real id but with a set name the manager does not hold, so the search through
    // the sets has to come back empty.
    stranger.id = "Tundra0";
    levelUI->Open(&stranger);
    EXPECT_FALSE(levelUI->IsOpened());
    EXPECT_FALSE(levelUI->gameObject()->activeSelf());
}

TEST_F(LevelGameUITest, ClosesWithoutALevel) {
    levelUI->Open(&desert->data[0]);
    // A null level closes the window and leaves the label untouched, which is why the text still
    // reads "Level 1" from the call before.
    levelUI->Open(nullptr);
    EXPECT_FALSE(levelUI->IsOpened());
    EXPECT_EQ(text->text(), "Level 1");
}

}  // namespace
