// The road map's small companions: the level icon, the level window's header, the set button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/UITextLocalization.h"
#include "game/progression/data/LevelsData.h"
#include "game/progression/screens/roadmap/LevelIcon.h"
#include "game/progression/screens/roadmap/RoadMapLevelWindow.h"
#include "game/progression/screens/roadmap/RoadMapSelectionButton.h"
#include "game/ui/controls/SimpleButton.h"
#include "tests/support/TestWorld.h"
#include "tests/support/game/ServicesScene.h"

namespace {

// Holds no shared state; each test builds the objects it needs in the test world.
class RoadMapCompanionsTest : public testing_support::TestWorld {};

struct IconCase {
    int index;
    int sprite;  // the entry shown
};

TEST_F(RoadMapCompanionsTest, TheLevelIconShowsItsSpriteClampedToTheListAndChangesOncePerIndex) {
    auto* go = engine::GameObject::Create("Icon");
    auto* image = go->AddComponent<engine::Image>();
    auto* icon = go->AddComponent<LevelIcon>();
    icon->icon = image;
    engine::Texture first(2, 2), second(2, 2), third(2, 2);
    const std::vector<engine::Texture*> sprites{&first, &second, &third};
    for (engine::Texture* sprite : sprites) icon->levelSprites.emplace_back(sprite);
    int changes = 0;
    icon->Changed.AddListener([&] { ++changes; });
    // No index has been set yet. Since -1 differs from 0, the first SetLevel(0) counts as a
    // change.
    EXPECT_EQ(icon->CurrentIndex(), -1);
    // With three sprites, 7 is clamped to entry 2 and -3 to entry 0. The step from 2 to 7 keeps
    // the same sprite but still raises Changed, because indices are compared, not sprites.
    for (const IconCase& c : std::vector<IconCase>{{0, 0}, {2, 2}, {7, 2}, {-3, 0}, {1, 1}}) {
        const int before = changes;
        icon->SetLevel(c.index);
        EXPECT_EQ(image->sprite(), sprites[static_cast<size_t>(c.sprite)]) << "index " << c.index;
        EXPECT_EQ(changes, before + 1);
        icon->SetLevel(c.index);
        EXPECT_EQ(changes, before + 1) << "the same index again changes nothing";
        // The index is kept as given, so it reads 7 or -3 even though the sprite was clamped.
        EXPECT_EQ(icon->CurrentIndex(), c.index);
    }
}

TEST_F(RoadMapCompanionsTest, TheLevelWindowShowsTheLevelNumberOneBasedAndPlayConfirms) {
    LocaleScriptableObject table;
    table.ParseText("Key,English\nLevel,Level {0}\n");
    testing_support::ServicesScene services("Services");
    services.Add<LocalizationManager>()->localeFile = &table;
    // The table is assigned before the services wake, so the manager has its texts when it starts.
    services.Wake();
    auto* go = engine::GameObject::Create("LevelWindow");
    // The window is wired while inactive; the calls to Open below are what show it.
    go->SetActive(false);
    auto* header = engine::GameObject::Create("Header");
    header->transform()->SetParent(go->transform());
    auto* label = header->AddComponent<engine::Text>();
    auto* localization = header->AddComponent<UITextLocalization>();
    localization->key = "Level";
    localization->toUpperCase = false;
    auto* play = engine::GameObject::Create("Play");
    play->transform()->SetParent(go->transform());
    auto* button = play->AddComponent<SimpleButton>();
    auto* window = go->AddComponent<RoadMapLevelWindow>();
    window->levelHeader = localization;
    window->playButton = button;
    int confirmed = 0;
    window->Open(0, [&] { ++confirmed; }, nullptr);
    EXPECT_EQ(label->text(), "Level 1");
    window->Close();
    // Both callbacks may be null as long as the play button is not clicked here. Index 4 reads
    // "Level 5".
    window->Open(4, nullptr, nullptr);
    EXPECT_EQ(label->text(), "Level 5");
    window->Close();
    // Both callbacks for level 0 raise the same counter, so a result of 1 shows that the one from
    // the first opening no longer runs.
    window->Open(0, [&] { ++confirmed; }, nullptr);
    button->Clicked.Invoke();
    EXPECT_EQ(confirmed, 1);
}

TEST_F(RoadMapCompanionsTest, TheSetButtonRaisesItsSetWhenClicked) {
    auto* go = engine::GameObject::Create("SetButton");
    go->SetActive(false);
    auto* button = go->AddComponent<SimpleButton>();
    auto* selection = go->AddComponent<RoadMapSelectionButton>();
    LevelsData set;
    selection->levelsData = &set;
    selection->baseEventButton = button;
    // Activated after both fields are set, so the component finds its button when it is enabled.
    go->SetActive(true);
    std::vector<LevelsData*> clicked;
    selection->Clicked.Subscribe([&](LevelsData* s) { clicked.push_back(s); });
    button->Clicked.Invoke();
    // Comparing the whole list checks two things at once: the event came once, and it carried this
    // very set.
    EXPECT_EQ(clicked, std::vector<LevelsData*>{&set});
}

}  // namespace
