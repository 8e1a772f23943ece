// The interface root of the game's main scene (tools/make_main_ui.py), in a fresh data folder:
// every screen it names is there and wired, the start opens the road map behind the splash and
// asks for consent, and the play button leads through the knife selection into a level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Assets.h"
#include "engine/runtime/Config.h"
#include "engine/runtime/DataFolder.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Project.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Settings.h"
#include "engine/runtime/World.h"
#include "game/app/ApplicationController.h"
#include "game/core/DIContainer.h"
#include "game/core/ScriptableResource.h"
#include "game/flow/DialogSystem.h"
#include "game/services/video/VideoPlayerSystem.h"
#include "game/flow/GameController.h"
#include "game/progression/data/LevelsData.h"
#include "game/progression/economy/LevelsManager.h"
#include "game/progression/roadmap/RoadMapController.h"
#include "game/progression/screens/consent/AcceptGDPRWindow.h"
#include "game/progression/screens/knifeselection/CharacterSelectionScreen.h"
#include "game/progression/screens/mainmenu/MainMenuScreen.h"
#include "game/progression/screens/roadmap/RoadMapLevelWindow.h"
#include "game/progression/screens/roadmap/RoadMapOverlayScreen.h"
#include "game/progression/screens/roadmap/RoadMapScreen.h"
#include "game/progression/screens/settings/SettingsScreen.h"
#include "game/ui/TopBar.h"
#include "game/ui/UIController.h"
#include "game/ui/loading/SplashScreen.h"
#include "game/ui/video/DialogScreen.h"
#include "game/ui/video/UIVideoPlayer.h"
#include "game/ui/windows/UIConfirmationWindow.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace {

// Each test gets the scene loaded anew on empty settings, so each one begins as a first start,
// with consent still to be given.
class MainSceneUiTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // The folder must be in place before the settings are reopened, and the project loaded
        // before the scene. The asserts end the setup at the first failure.
        engine::DataFolder::Set(folder.path());
        engine::Settings::Reopen();
        engine::Config::Clear();
        engine::Assets::Clear();
        ASSERT_TRUE(engine::Project::Get().Load());
        ASSERT_NE(engine::SceneManager::LoadScene("Main"), nullptr);
        // The tests reach the screens and services through this one pointer, so a missing
        // controller stops the setup here.
        ui = DIContainer::Get<UIController>();
        ASSERT_NE(ui, nullptr);
    }
    void TearDown() override {
        // Takes the scene down while the temporary folder is still the data folder. Only then are
        // the project, assets and config put back.
        TestWorld::TearDown();
        engine::Project::Get().ResetToDefaults();
        engine::Assets::Clear();
        engine::Config::Clear();
        engine::Settings::Reopen();
        engine::DataFolder::Set(testing_support::ProcessDataFolder());
    }

    // Frames until the condition holds, at most `limit`; whether it did.
    template <class F>
    static bool FramesUntil(F condition, int limit = 600) {
        // The condition is tested before each frame, so one that already holds costs no frame at
        // all.
        for (int i = 0; i < limit; ++i) {
            if (condition()) return true;
            Frame();
        }
        // Catches a condition that came true in the last frame: with a limit of 30, the loop tests
        // before each of the 30 frames and this line tests once after them.
        return condition();
    }

    // Reads the object's own active flag, so an inactive parent doesn't make the splash count as
    // gone.
    bool SplashShown() const { return ui->splashScreen->gameObject()->activeSelf(); }

    testing_support::TempFolder folder{"main-ui"};
    UIController* ui = nullptr;
};

TEST_F(MainSceneUiTest, TheRootSitsOnTheCanvasWithEveryScreenOfThisBuildWired) {
    // Checked before anything else, so that errors from loading the scene aren't mixed with those
    // from the window templates, which are loaded further down and checked again.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << "the scene and its templates load cleanly";
    EXPECT_NE(ui->RectTransform(), nullptr) << "on the canvas root";
    EXPECT_NE(ui->splashScreen.get(), nullptr);
    EXPECT_NE(ui->mainScreen.get(), nullptr);
    EXPECT_NE(ui->topBar.get(), nullptr);
    EXPECT_NE(ui->roadMapScreen.get(), nullptr);
    EXPECT_NE(ui->characterSelectionScreen.get(), nullptr);
    EXPECT_NE(ui->loadingWindow.get(), nullptr);
    EXPECT_NE(ui->acceptGdprWindow.get(), nullptr);
    EXPECT_NE(ui->quitWindow.get(), nullptr);
    EXPECT_NE(ui->dialogScreen.get(), nullptr);
    EXPECT_NE(ui->videoPlayerWindow.get(), nullptr);
    // Asserted and not just expected, because the resources are dereferenced right below.
    ASSERT_NE(ui->cheatsWindowResource.get(), nullptr);
    ASSERT_NE(ui->saveResolveWindowResource.get(), nullptr);
    // These two windows aren't instances in the scene but resources holding a path, so the test
    // resolves the template behind each one. The path is printed if that fails.
    EXPECT_NE(ui->cheatsWindowResource->GetPrefab(false), nullptr) << ui->cheatsWindowResource->path;
    EXPECT_NE(ui->saveResolveWindowResource->GetPrefab(false), nullptr) << ui->saveResolveWindowResource->path;
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << "the window templates load cleanly";
    // The services have unrelated types, so they are compared as plain addresses in one loop.
    for (auto* service : std::vector<const void*>{ui->gameController.get(), ui->appController.get(),
                                                  ui->persistanceManager.get(), ui->levelsManager.get(),
                                                  ui->gameCamera.get(), ui->dialogSystem.get(),
                                                  ui->textHintSystem.get(), ui->videoPlayerSystem.get(),
                                                  ui->cheats.get()})
        EXPECT_NE(service, nullptr);

    MainMenuScreen* menu = ui->mainScreen.get();
    EXPECT_NE(menu->playButton.get(), nullptr);
    EXPECT_EQ(menu->playButton->gameObject()->name(), "PlayButton");
    ASSERT_NE(menu->tabsBar.get(), nullptr);
    // The size must be right before tabs 0 and 1 are indexed.
    ASSERT_EQ(menu->tabsBar->tabs.size(), 2u);
    // The cast gives null both for a missing window and for one of another type, so a single check
    // covers presence and order of the tabs.
    EXPECT_NE(dynamic_cast<RoadMapOverlayScreen*>(menu->tabsBar->tabs[0].window.get()), nullptr) << "the map tab";
    EXPECT_NE(dynamic_cast<SettingsScreen*>(menu->tabsBar->tabs[1].window.get()), nullptr) << "the settings tab";
    EXPECT_NE(menu->showTween.get(), nullptr);
    EXPECT_NE(menu->hideTween.get(), nullptr);
    RoadMapScreen* map = ui->roadMapScreen.get();
    ASSERT_NE(map->levelWindow.get(), nullptr);
    EXPECT_NE(map->levelWindow->playButton.get(), nullptr);
    EXPECT_NE(map->levelWindow->levelHeader.get(), nullptr);
    EXPECT_NE(ui->acceptGdprWindow->acceptButton.get(), nullptr);
    EXPECT_NE(ui->acceptGdprWindow->textWithLinks.get(), nullptr);
    EXPECT_NE(ui->loadingWindow->contentRoot.get(), nullptr);
    EXPECT_NE(ui->loadingWindow->progressBar.get(), nullptr);
    EXPECT_NE(ui->topBar->coinsCounter.get(), nullptr);
    // The dialog and video systems must point back at the very screens the root names, or a clip
    // or dialog would play nowhere the root knows of.
    EXPECT_EQ(ui->dialogSystem->DialogProcessor(), ui->dialogScreen.get());
    EXPECT_EQ(ui->videoPlayerSystem->VideoProcessor(), ui->videoPlayerWindow.get());
}

TEST_F(MainSceneUiTest, AFreshStartOpensTheRoadMapBehindTheSplashThenAsksForConsent) {
    // The start takes a varying number of frames, so the test waits for the consent window and
    // then looks at what was opened before it.
    ASSERT_TRUE(FramesUntil([&] { return ui->acceptGdprWindow->IsOpened(); }));
    EXPECT_TRUE(SplashShown()) << "the consent window waits over the splash";
    EXPECT_TRUE(ui->mainScreen->IsOpened());
    EXPECT_TRUE(ui->topBar->IsOpened());
    RoadMapScreen* map = ui->roadMapScreen.get();
    EXPECT_TRUE(map->IsOpened());
    ASSERT_NE(map->GetRoadMapController(), nullptr);
    // The map must show the same set of levels that the levels manager holds, compared by address.
    EXPECT_EQ(map->GetRoadMapController()->GetLevelsData(), ui->levelsManager->CurrentLevelsSet());
    // Many more frames than the 30 allowed for the splash to go after consent, so a splash that
    // merely fades with time would be noticed.
    Frames(120);
    EXPECT_TRUE(SplashShown()) << "held until consent";
    ui->acceptGdprWindow->Accept();
    ASSERT_TRUE(FramesUntil([&] { return !SplashShown(); }, 30)) << "the splash goes once consent is given";
}

TEST_F(MainSceneUiTest, PlayLeadsThroughTheKnifeSelectionIntoALevelAndTheRoadMapClosesOnTheWay) {
    // Consent comes first, since the splash stays up until it is given.
    ASSERT_TRUE(FramesUntil([&] { return ui->acceptGdprWindow->IsOpened(); }));
    ui->acceptGdprWindow->Accept();
    ASSERT_TRUE(FramesUntil([&] { return !SplashShown(); }));
    // Calls the menu's click handler directly, without sending a pointer event to the button.
    ui->mainScreen->HandlePlayClick();
    LevelsData* set = ui->levelsManager->CurrentLevelsSet();
    ASSERT_NE(set->LastLevel(), nullptr);
    // Compared by address: the last level must be the first entry of the set itself, not an equal
    // copy.
    EXPECT_EQ(set->LastLevel(), &set->data[0]) << "a fresh save plays the first level";
    CharacterSelectionScreen* selection = ui->characterSelectionScreen.get();
    ASSERT_TRUE(FramesUntil([&] { return selection->IsOpened(); }, 60));
    EXPECT_FALSE(ui->topBar->IsOpened());
    // The menu is given some frames to close, as the selection can already be open while the menu
    // is still on its way out.
    Frames(30);
    EXPECT_FALSE(ui->mainScreen->IsOpened()) << "replaced by the knife selection";
    selection->Confirm();
    GameController* game = ui->gameController.get();
    // The limit is twice the default, since the road map has to close and the level has to load
    // within it.
    ASSERT_TRUE(FramesUntil([&] { return game->CurrentLevel() != nullptr; }, 1200));
    EXPECT_FALSE(ui->roadMapScreen->IsOpened());
    // By the time a level is current, the map must have let go of its scene as well as being
    // closed.
    EXPECT_EQ(ui->roadMapScreen->RoadMapScene(), nullptr) << "its scene unloaded before the level";
}

TEST_F(MainSceneUiTest, TheMainMenuStepsAsideWhileAWindowOfItsListIsOpen) {
    ASSERT_TRUE(FramesUntil([&] { return ui->acceptGdprWindow->IsOpened(); }));
    ui->acceptGdprWindow->Accept();
    ASSERT_TRUE(FramesUntil([&] { return !SplashShown(); }));
    MainMenuScreen* menu = ui->mainScreen.get();
    // The starting state is asserted, or the check for hiding below would prove nothing.
    ASSERT_TRUE(menu->IsShowed());
    ui->quitWindow->Open(nullptr, nullptr);
    // One frame is allowed for the menu to notice the open window.
    Frame();
    EXPECT_FALSE(menu->IsShowed()) << "hidden under the question";
    // Opened and showed are separate states. The menu stays open throughout, which lets it come
    // back without being opened again.
    EXPECT_TRUE(menu->IsOpened()) << "hidden, not closed";
    ui->quitWindow->Cancel();
    // Cancelling doesn't have to close the window at once, so the test waits for it, then gives
    // the menu one more frame to return.
    ASSERT_TRUE(FramesUntil([&] { return !ui->quitWindow->IsOpened(); }, 60));
    Frame();
    EXPECT_TRUE(menu->IsShowed());
}

}  // namespace
