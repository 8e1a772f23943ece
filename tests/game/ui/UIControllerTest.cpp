// The interface root's flows on the game's main scene, on the test's simulated clock: the start
// behind the splash with and without consent, consent withdrawn and given again (also during a
// level), the road to a level and back, navigation requests, the quit question and the hosted
// save-resolve window.
#include "game/ui/UIController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Assets.h"
#include "engine/runtime/Config.h"
#include "engine/runtime/DataFolder.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Project.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Settings.h"
#include "engine/runtime/Time.h"
#include "game/app/ApplicationController.h"
#include "game/core/DIContainer.h"
#include "game/core/ScriptableResource.h"
#include "game/flow/GameController.h"
#include "game/flow/level/BaseGameLevel.h"
#include "game/knife/CameraController.h"
#include "engine/render/Camera.h"
#include "game/progression/data/LevelsData.h"
#include "game/progression/economy/LevelsManager.h"
#include "game/progression/roadmap/RoadMapButton.h"
#include "game/progression/roadmap/RoadMapController.h"
#include "game/progression/screens/consent/AcceptGDPRWindow.h"
#include "game/progression/screens/knifeselection/CharacterSelectionScreen.h"
#include "game/progression/screens/mainmenu/LoadLevelNavigationDataUI.h"
#include "game/progression/screens/mainmenu/MainMenuScreen.h"
#include "game/progression/screens/roadmap/RoadMapNavigationDataUI.h"
#include "game/progression/screens/roadmap/RoadMapScreen.h"
#include "game/progression/screens/settings/SaveResolveWindow.h"
#include "game/save/PersistanceManager.h"
#include "game/ui/TopBar.h"
#include "game/ui/loading/LoadingWindow.h"
#include "game/ui/loading/SplashScreen.h"
#include "game/ui/windows/StoreNavigationDataUI.h"
#include "game/ui/windows/UIConfirmationWindow.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace {

// One simulated frame, a sixtieth of a second. The frame limits passed to FramesUntil are counted
// in it: 60 frames are one second, the usual 600 are ten and 1200 are twenty.
constexpr float kDt = 1.0f / 60.0f;

// Each test gets a fresh fixture, and with it an empty data folder and a newly loaded project, so
// no save or consent passes from one test to the next. A test must bring up the main scene first,
// through Start, StartReady or a load of its own, because every helper below reads through ui.
class UIControllerTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // The folder is switched before the settings are reopened, so that they are read from the
        // test's own folder and not from the one the process shares.
        engine::DataFolder::Set(folder.path());
        engine::Settings::Reopen();
        engine::Config::Clear();
        engine::Assets::Clear();
        // A fatal failure here makes the framework skip the test body, while TearDown still runs
        // and puts the shared state back.
        ASSERT_TRUE(engine::Project::Get().Load());
    }
    void TearDown() override {
        TestWorld::TearDown();
        engine::Project::Get().ResetToDefaults();
        engine::Assets::Clear();
        engine::Config::Clear();
        engine::Settings::Reopen();
        // The shared folder has to be set again here: the temporary one is a member and is deleted
        // with the fixture, right after TearDown.
        engine::DataFolder::Set(testing_support::ProcessDataFolder());
    }

    // The main scene as the game starts it; with consent, from a save that gave it earlier.
    void Start(bool consentGiven) {
        // Consent is not set by hand but given in a whole first run of the scene. The save must be
        // loaded before it is accepted, and then the world and the player are reset, so the second
        // load below can know of the consent only from the saved data.
        if (consentGiven) {
            ASSERT_NE(engine::SceneManager::LoadScene("Main"), nullptr);
            ASSERT_TRUE(FramesUntil([] { return DIContainer::Get<PersistanceManager>()->IsLoaded(); }));
            DIContainer::Get<ApplicationController>()->AcceptConsent();  // saved at once
            engine::World::Reset();
            engine::Player::Get().Reset();
        }
        ASSERT_NE(engine::SceneManager::LoadScene("Main"), nullptr);
        // Taken after the last load, since the first run's controller went with the world reset.
        // The wait for the save comes next because the consent answer is read from it.
        ui = DIContainer::Get<UIController>();
        ASSERT_NE(ui, nullptr);
        ASSERT_TRUE(FramesUntil([&] { return ui->persistanceManager->IsLoaded(); }));
        ASSERT_EQ(ui->appController->IsPrivacyPolicyAccepted(), consentGiven);
    }

    // Runs frames until the condition holds and returns whether it did, so the caller decides if a
    // timeout is fatal. The condition is asked before each frame, which means one that already
    // holds costs no time. With a limit of 30 it runs at most 30 frames, half a second, and asks
    // 31 times.
    template <class F>
    static bool FramesUntil(F condition, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (condition()) return true;
            Frame(kDt);
        }
        // The loop asks before each frame, so without this last question the outcome of the final
        // frame would be missed.
        return condition();
    }

    bool SplashShown() const { return ui->splashScreen->gameObject()->activeSelf(); }
    // Both halves are needed: when the map's scene cannot be loaded, the screen is open but has no
    // controller.
    bool MapOpen() const { return ui->roadMapScreen->IsOpened() && ui->roadMapScreen->GetRoadMapController(); }
    // True only while the map, the main screen and the top bar are all open, so one closed window
    // is enough to make a wait on it go on.
    bool MenusOpen() const { return MapOpen() && ui->mainScreen->IsOpened() && ui->topBar->IsOpened(); }
    // The tests tell levels apart by address, such as &Set()->data[1], so the entries of data must
    // stay where they are while a test runs.
    LevelsData* Set() const { return ui->levelsManager->CurrentLevelsSet(); }
    GameController* Game() const { return ui->gameController.get(); }

    // With consent given and the splash gone.
    void StartReady() {
        Start(true);
        // Open menus alone do not mean that the start is over, because the splash covers them for
        // a further second. The ten seconds of the default limit leave room for loading and for
        // that hold.
        ASSERT_TRUE(FramesUntil([&] { return MenusOpen() && !SplashShown(); }));
    }

    // From the menus into the set's first level through the knife selection.
    void PlayFirstLevel() {
        // The play button picks the level by progress. In a fresh save nothing is completed, which
        // gives the first level; with every level completed it gives the last one.
        ui->mainScreen->HandlePlayClick();
        ASSERT_TRUE(FramesUntil([&] { return ui->characterSelectionScreen->IsOpened(); }, 60));
        ui->characterSelectionScreen->Confirm();
        // Returns as soon as the level is set. The loading window may still be up at that moment,
        // so a test that needs it gone has to wait for it separately.
        ASSERT_TRUE(FramesUntil([&] { return Game()->CurrentLevel() != nullptr; }, 1200));
    }

    // Counts what was logged at Error or above since the log began, start-up included. A test that
    // expects zero therefore fails on any error, not just on one from its own steps.
    size_t Unhandled() const {
        size_t n = 0;
        for (const auto& e : log.entries())
            if (e.level >= engine::LogLevel::Error) ++n;
        return n;
    }

    testing_support::TempFolder folder{"ui-controller"};
    // Borrowed from the container and valid only until the world is reset; the fixture never
    // deletes it.
    UIController* ui = nullptr;
};

// ---- start-up ----

TEST_F(UIControllerTest, WithConsentTheSplashStaysUntilOneSecondOfRealTimeAfterTheRoadMapOpened) {
    Start(true);
    ASSERT_TRUE(SplashShown());
    ASSERT_TRUE(FramesUntil([&] { return MapOpen(); }));
    // Read in the first frame in which the map is seen open, as the hold is counted from the map's
    // opening and not from the scene's load.
    const double opened = engine::Time::realtimeSinceStartup;
    EXPECT_TRUE(ui->mainScreen->IsOpened()) << "the menus are ready under the splash";
    EXPECT_TRUE(ui->topBar->IsOpened());
    EXPECT_FALSE(ui->acceptGdprWindow->IsOpened());
    ASSERT_TRUE(FramesUntil([&] { return !SplashShown(); }, 120));
    const double held = engine::Time::realtimeSinceStartup - opened;
    // A thousandth of a second is allowed below for rounding and three frames, 0.05 seconds, above
    // for the frames in which the opening and the hiding are noticed. For a hold of one second
    // that accepts 0.999 to 1.05.
    EXPECT_GE(held, UIController::SPLASH_HOLD_AFTER_ROAD_MAP - 1e-3);
    EXPECT_LE(held, UIController::SPLASH_HOLD_AFTER_ROAD_MAP + 3 * kDt);
}

TEST_F(UIControllerTest, WithoutConsentTheConsentWindowComesFirstAndTheSplashGoesAtOnceAfterIt) {
    Start(false);
    ASSERT_TRUE(FramesUntil([&] { return MapOpen(); }));
    Frames(2);
    EXPECT_TRUE(ui->acceptGdprWindow->IsOpened()) << "over the ready menus";
    EXPECT_TRUE(ui->mainScreen->IsOpened());
    // Far longer than the hold of a start with consent, so a splash still up here is waiting for
    // the answer and not for the clock.
    Frames(300);
    EXPECT_TRUE(SplashShown()) << "held while consent is not given";
    ui->acceptGdprWindow->Accept();
    // Twenty frames are a third of a second. A splash that still served its one-second hold after
    // the answer would fail here.
    EXPECT_TRUE(FramesUntil([&] { return !SplashShown(); }, 20)) << "no second of waiting";
}

TEST_F(UIControllerTest, WithdrawingConsentClosesEveryWindowAndRenewalReopensTheMenus) {
    StartReady();
    ui->appController->CancelConsent();
    // No frame has run since consent was withdrawn, so the windows must close and the splash must
    // return within the call itself.
    EXPECT_FALSE(ui->mainScreen->IsOpened());
    EXPECT_FALSE(ui->topBar->IsOpened());
    EXPECT_EQ(ui->WindowsDispatcher().FocusWindow(), nullptr) << "the stack is forgotten";
    EXPECT_TRUE(SplashShown());
    // Time for the consent window to come up, and for a menu that wrongly reopened to be noticed.
    Frames(30);
    ASSERT_TRUE(ui->acceptGdprWindow->IsOpened());
    EXPECT_FALSE(ui->mainScreen->IsOpened()) << "nothing comes back before consent";
    ui->acceptGdprWindow->Accept();
    ASSERT_TRUE(FramesUntil([&] { return MenusOpen(); }));
    // Checked in the very frame in which the menus are back: after a renewal they do not wait
    // under the splash as they do at the start.
    EXPECT_FALSE(SplashShown());
}

TEST_F(UIControllerTest, WithdrawingConsentDuringALevelLeavesTheLevelFirstThenReopensTheRoadMap) {
    StartReady();
    PlayFirstLevel();
    ui->appController->CancelConsent();
    ASSERT_TRUE(FramesUntil([&] { return Game()->CurrentLevel() == nullptr; }));
    // Leaving a level normally reopens the map. These further frames give that road time to run,
    // so a map that ignored the missing consent would show.
    Frames(120);
    EXPECT_FALSE(ui->roadMapScreen->IsOpened()) << "the map waits for consent";
    ASSERT_TRUE(ui->acceptGdprWindow->IsOpened());
    ui->acceptGdprWindow->Accept();
    ASSERT_TRUE(FramesUntil([&] { return MenusOpen(); }));
    // Watches that the renewal neither brings the old level back nor shuts the menus again a
    // little later.
    Frames(120);
    EXPECT_EQ(Game()->CurrentLevel(), nullptr);
    EXPECT_TRUE(MenusOpen());
}

TEST_F(UIControllerTest, AMissingRoadMapSceneIsLoggedAndTheStartGoesOnWithoutAMap) {
    // The change is made on the loaded asset before the scene starts, and the test relies on the
    // game getting the same object when it loads this path. Clearing the assets in TearDown drops
    // the change.
    auto* jungle = engine::Assets::Load<LevelsData>("tuning/levels/Jungle");
    ASSERT_NE(jungle, nullptr);
    jungle->roadMapLevel = "NoSuchRoadMap";
    Start(true);
    ASSERT_TRUE(FramesUntil([&] { return !SplashShown(); }));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'NoSuchRoadMap'"));
    EXPECT_TRUE(ui->roadMapScreen->IsOpened()) << "an open screen with nothing loaded";
    EXPECT_EQ(ui->roadMapScreen->GetRoadMapController(), nullptr);
    EXPECT_TRUE(ui->mainScreen->IsOpened());
    // The play button still leads to a level, and the loading cover still goes.
    PlayFirstLevel();
    EXPECT_TRUE(FramesUntil([&] { return !ui->loadingWindow->IsOpened(); }, 600));
}

TEST_F(UIControllerTest, ALevelPlayedDirectlyAtLaunchKeepsTheMenusShutWhileItPlaysAndAfter) {
    // Start is not used here because it runs frames until the save is loaded, and the level must
    // be asked for at that very moment, before the normal start can open the menus.
    ASSERT_NE(engine::SceneManager::LoadScene("Main"), nullptr);
    ui = DIContainer::Get<UIController>();
    // As the launch's level runner does once the save is in: the level is chosen and played.
    ui->persistanceManager->IfLoaded().Then([&] {
        Set()->SetLastLevel(&Set()->data[1]);
        Game()->PlayLevel(&Set()->data[1]).Done();
    });
    ASSERT_TRUE(FramesUntil([&] { return Game()->CurrentLevel() != nullptr; }, 1200));
    EXPECT_TRUE(ui->IsPlayingDirectly());
    // Nobody has given consent in this run, and still the splash is gone: a level played directly
    // does not wait for it.
    EXPECT_FALSE(SplashShown());
    EXPECT_FALSE(ui->mainScreen->IsOpened());
    EXPECT_FALSE(ui->topBar->IsOpened());
    EXPECT_FALSE(ui->roadMapScreen->IsOpened());
    EXPECT_EQ(ui->roadMapScreen->RoadMapScene(), nullptr) << "no road map under the level";
    Game()->UnloadLevel().Done();
    ASSERT_TRUE(FramesUntil([&] { return Game()->CurrentLevel() == nullptr; }));
    Frames(120);
    EXPECT_FALSE(ui->roadMapScreen->IsOpened()) << "the runner plays on: the map does not come between levels";
}

// ---- the road to a level ----

TEST_F(UIControllerTest, ALevelPickedOnTheMapIsRecordedAndPlayedAfterTheKnifeInsideTheLoadingWindow) {
    StartReady();
    RoadMapController* map = ui->roadMapScreen->GetRoadMapController();
    RoadMapButton* first = map->GetLevelButton(0);
    ASSERT_NE(first, nullptr);
    first->OnPointerClick();
    // Checked with no frame in between, so recording the level, closing the top bar and releasing
    // the button all belong to the click itself.
    EXPECT_EQ(Set()->LastLevel(), &Set()->data[0]);
    EXPECT_FALSE(ui->topBar->IsOpened());
    EXPECT_FALSE(first->IsPressed()) << "the screen unpresses the buttons";
    CharacterSelectionScreen* selection = ui->characterSelectionScreen.get();
    ASSERT_TRUE(FramesUntil([&] { return selection->IsOpened(); }, 30));
    Frames(30);
    EXPECT_TRUE(MapOpen()) << "the map stays until the knife is chosen";
    selection->Confirm();
    // Five frames are the whole allowance: the cover has to be up before the map starts to close,
    // or the player would see the map vanish.
    ASSERT_TRUE(FramesUntil([&] { return ui->loadingWindow->IsOpened(); }, 5));
    ASSERT_TRUE(FramesUntil([&] { return !ui->roadMapScreen->IsOpened(); }, 300));
    EXPECT_TRUE(ui->loadingWindow->IsOpened()) << "the map closes under the cover";
    ASSERT_TRUE(FramesUntil([&] { return Game()->CurrentLevel() != nullptr; }, 1200));
    EXPECT_EQ(ui->roadMapScreen->RoadMapScene(), nullptr);
    EXPECT_TRUE(FramesUntil([&] { return !ui->loadingWindow->IsOpened(); }, 300));
    EXPECT_EQ(Unhandled(), 0u);
}

TEST_F(UIControllerTest, ASecondPickWhileTheKnifeIsChosenOnlyChangesTheLevel) {
    StartReady();
    // With every level completed the play button chooses the set's last level, which differs from
    // both picks made below.
    for (auto& level : Set()->data) level.isCompleted = true;
    // The first pick opens the knife selection and marks it pending. The later ones find it
    // pending and just replace the recorded level: data[0], then data[2], then the last.
    ui->OnLevelSelectionConfirm(&Set()->data[0]);
    ASSERT_TRUE(ui->IsSelectionPending());
    ui->OnLevelSelectionConfirm(&Set()->data[2]);
    ui->mainScreen->HandlePlayClick();  // the play button too: the set's last level
    EXPECT_EQ(Set()->LastLevel(), &Set()->data.back());
    ASSERT_TRUE(FramesUntil([&] { return ui->characterSelectionScreen->IsOpened(); }, 30));
    int initialized = 0;
    Game()->LevelInitialized.Subscribe([&](BaseGameLevel*) { ++initialized; });
    ui->characterSelectionScreen->Confirm();
    ASSERT_TRUE(FramesUntil([&] { return Game()->CurrentLevel() != nullptr; }, 1200));
    // A second start queued by one of the extra picks would need time to show itself. It would
    // raise the count to 2.
    Frames(300);
    EXPECT_EQ(initialized, 1) << "one level start per choice";
    EXPECT_EQ(Game()->CurrentLevel()->GetLevelData(), &Set()->data.back());
}

TEST_F(UIControllerTest, GoingBackFromTheKnifeSelectionIsACancelThatReturnsToTheMenus) {
    StartReady();
    ui->mainScreen->HandlePlayClick();
    ASSERT_TRUE(FramesUntil([&] { return ui->characterSelectionScreen->IsOpened(); }, 30));
    Frames(30);
    ui->characterSelectionScreen->Back();
    ASSERT_TRUE(FramesUntil([&] { return MenusOpen() && !ui->characterSelectionScreen->IsOpened(); }, 120));
    // A flag left set would make the next pick change the recorded level without opening the
    // selection, as a second pick does.
    EXPECT_FALSE(ui->IsSelectionPending());
    Frames(60);
    EXPECT_EQ(Game()->CurrentLevel(), nullptr);
    EXPECT_EQ(Unhandled(), 0u) << "a cancel, not an unhandled rejection";
    // And the next pick starts the road again.
    ui->mainScreen->HandlePlayClick();
    EXPECT_TRUE(FramesUntil([&] { return ui->characterSelectionScreen->IsOpened(); }, 30));
}

TEST_F(UIControllerTest, ALevelThatCannotLoadIsUnloadedAndTheRoadMapComesBack) {
    StartReady();
    // Only the scene's name is broken, so the choice of level and knife go their usual way and the
    // failure comes in the load.
    Set()->data[0].masterLevel = "NoSuchLevelScene";
    ui->mainScreen->HandlePlayClick();
    ASSERT_TRUE(FramesUntil([&] { return ui->characterSelectionScreen->IsOpened(); }, 30));
    ui->characterSelectionScreen->Confirm();
    // The map must be seen closed first. The menus are still open from before the load, so the
    // next wait would otherwise succeed at once and prove nothing.
    ASSERT_TRUE(FramesUntil([&] { return !ui->roadMapScreen->IsOpened(); }, 300));
    ASSERT_TRUE(FramesUntil([&] { return MenusOpen(); }, 1200));
    EXPECT_EQ(Game()->CurrentLevel(), nullptr);
    EXPECT_TRUE(FramesUntil([&] { return !ui->loadingWindow->IsOpened(); }, 600));
}

TEST_F(UIControllerTest, ALevelThatEndsGoesBackToTheRoadMapAndTheMenus) {
    StartReady();
    PlayFirstLevel();
    Game()->UnloadLevel().Done();
    ASSERT_TRUE(FramesUntil([&] { return MenusOpen(); }, 1200));
    EXPECT_EQ(Game()->CurrentLevel(), nullptr);
    EXPECT_EQ(ui->WindowsDispatcher().FocusWindow(), ui->mainScreen.get());
}

// ---- navigation and the quit question ----

TEST_F(UIControllerTest, NavigationRoutesByRequestType) {
    StartReady();
    // A null request is allowed and has to pass without effect.
    ui->Navigate(nullptr);
    StoreNavigationDataUI store;
    ui->Navigate(&store);
    EXPECT_TRUE(log.Contains("store request"));
    EXPECT_TRUE(MenusOpen()) << "a store request changes nothing in this build";

    RoadMapNavigationDataUI glide;
    glide.LevelIndex = 2;
    RoadMapController* map = ui->roadMapScreen->GetRoadMapController();
    ui->Navigate(&glide);
    EXPECT_TRUE(map->IsGliding()) << "the map moves while the menu is open";
    // Lets the first glide finish. If it were still running, the check after the second request
    // could not tell which request moved the map.
    Frames(120);
    ui->mainScreen->Close();
    Frames(2);
    // Another level than the one the map now rests on, so a request that was obeyed would have to
    // start a glide.
    glide.LevelIndex = 0;
    ui->Navigate(&glide);
    EXPECT_FALSE(map->IsGliding()) << "nothing while the main menu is closed";
    ui->mainScreen->Open();

    LoadLevelNavigationDataUI load;
    load.LevelData = &Set()->data[1];
    ui->Navigate(&load);
    EXPECT_FALSE(ui->topBar->IsOpened());
    ASSERT_TRUE(FramesUntil([&] { return Game()->CurrentLevel() != nullptr; }, 1200));
    EXPECT_EQ(Game()->CurrentLevel()->GetLevelData(), &Set()->data[1]);
    EXPECT_FALSE(ui->characterSelectionScreen->IsOpened()) << "a load request skips the knife";
}

TEST_F(UIControllerTest, ASecondQuitRequestWhileTheQuestionIsOpenChangesNothing) {
    StartReady();
    PlayFirstLevel();
    ui->RequestLevelQuit();
    UIConfirmationWindow* quit = ui->quitWindow.get();
    ASSERT_TRUE(quit->IsOpened());
    ASSERT_TRUE(static_cast<bool>(quit->confirm));
    EXPECT_FALSE(static_cast<bool>(quit->cancel));
    quit->confirm = nullptr;  // a second request would set it again
    ui->RequestLevelQuit();
    EXPECT_FALSE(static_cast<bool>(quit->confirm));
    quit->Close();
    Frames(30);
    // After the question was closed without an answer, a new request must open it and set the
    // confirm handler again; the answer below depends on that handler.
    ui->RequestLevelQuit();
    ASSERT_TRUE(FramesUntil([&] { return quit->IsOpened(); }, 30));
    quit->Confirm();
    EXPECT_TRUE(FramesUntil([&] { return Game()->CurrentLevel() == nullptr && MenusOpen(); }, 1200))
        << "yes leaves the level for the road map";
}

// ---- hosted windows ----

TEST_F(UIControllerTest, EachSaveResolveRequestMakesAWindowOnTopUnderTheRoot) {
    StartReady();
    auto ask = [] {
        return std::make_shared<CloudSaveResolveActionData>(SaveData{}, CloudSaveData{}, [](const SaveData&) {});
    };
    // Two questions in a row with no frame between them. Each has to make its own window within
    // the call, and neither may reuse the other's.
    ui->persistanceManager->SaveResolveRequested.Raise(ask());
    ui->persistanceManager->SaveResolveRequested.Raise(ask());
    std::vector<SaveResolveWindow*> windows;
    for (engine::Transform* child : ui->transform()->children())
        if (auto* w = child->gameObject()->GetComponent<SaveResolveWindow>()) windows.push_back(w);
    ASSERT_EQ(windows.size(), 2u);
    // Later siblings are drawn over earlier ones, so the newest question must be the last child.
    // Among six children the second window has index 5 and the first has 4.
    EXPECT_EQ(windows[1]->transform()->GetSiblingIndex(), ui->transform()->childCount() - 1);
    EXPECT_EQ(windows[0]->transform()->GetSiblingIndex(), ui->transform()->childCount() - 2);
    EXPECT_TRUE(windows[0]->IsOpened());
    EXPECT_TRUE(windows[1]->IsOpened());
}

TEST_F(UIControllerTest, WithoutASaveResolveTemplateTheQuestionIsLoggedAndLeftOpen) {
    Start(false);
    // Changed after the start but before the question is raised, which works because the template
    // is looked up only when a window is needed.
    ui->saveResolveWindowResource->path = "templates/NoSuchWindow";
    SaveData local;
    bool answered = false;
    auto question = std::make_shared<CloudSaveResolveActionData>(local, CloudSaveData{},
                                                                 [&](const SaveData&) { answered = true; });
    ui->persistanceManager->SaveResolveRequested.Raise(question);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no save-resolve window"));
    EXPECT_FALSE(answered) << "the question stays open: nothing goes to the cloud";
}

TEST_F(UIControllerTest, WorldPointsStayAsTheyAreWhileTheGameCameraIsOff) {
    StartReady();
    const engine::Vector3 p{1.5f, -2.0f, 3.0f};
    ui->gameCamera->camera->SetEnabled(false);
    const engine::Vector3 q = ui->TransformPointFromWorldSpaceToUI(p);
    // Compared exactly, as the point must come back untouched and not projected and converted
    // back.
    EXPECT_EQ(q.x, p.x);
    EXPECT_EQ(q.y, p.y);
    ui->gameCamera->camera->SetEnabled(true);
    // The expected place comes from the camera itself, so the test holds for any camera position
    // in the scene. Depth is not compared.
    const engine::Vector3 screen = ui->gameCamera->camera->WorldToScreenPoint(p);
    const engine::Vector3 on = ui->TransformPointFromWorldSpaceToUI(p);
    EXPECT_FLOAT_EQ(on.x, screen.x) << "an overlay canvas: screen pixels";
    EXPECT_FLOAT_EQ(on.y, screen.y);
}

}  // namespace
