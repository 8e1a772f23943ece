// The interface root's flows that drive the screens: its reflection, the start-up, consent,
// the level selection and the level unload, navigation and the save-resolve window. They live
// beside the screens they open, since the root's own folder sits below the screens'.
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "game/app/ApplicationController.h"
#include "game/cheats/Cheats.h"
#include "game/core/DIContainer.h"
#include "game/core/ScriptableResource.h"
#include "game/flow/DialogSystem.h"
#include "game/flow/GameController.h"
#include "game/flow/level/BaseGameLevel.h"
#include "game/knife/CameraController.h"
#include "game/progression/data/LevelsData.h"
#include "game/progression/economy/LevelsManager.h"
#include "game/progression/roadmap/RoadMapController.h"
#include "game/progression/screens/collect/CollectResourcesNavigationDataUI.h"
#include "game/progression/screens/collect/CollectResourcesScreen.h"
#include "game/progression/screens/consent/AcceptGDPRWindow.h"
#include "game/progression/screens/knifeselection/CharacterSelectionScreen.h"
#include "game/progression/screens/levelhost/GameLevelScreen.h"
#include "game/progression/screens/mainmenu/LoadLevelNavigationDataUI.h"
#include "game/progression/screens/mainmenu/MainMenuScreen.h"
#include "game/progression/screens/roadmap/RoadMapNavigationDataUI.h"
#include "game/progression/screens/roadmap/RoadMapScreen.h"
#include "game/progression/screens/settings/SaveResolveWindow.h"
#include "game/save/PersistanceManager.h"
#include "game/services/video/VideoPlayerSystem.h"
#include "game/ui/TopBar.h"
#include "game/ui/UIController.h"
#include "game/ui/loading/SplashScreen.h"
#include "game/ui/text/TextHintSystem.h"
#include "game/ui/video/DialogScreen.h"
#include "game/ui/video/UIVideoPlayer.h"
#include "game/ui/windows/StoreNavigationDataUI.h"
#include "game/ui/windows/UIConfirmationWindow.h"

void UIController::Reflect(engine::TypeBuilder<UIController>& t) {
    t.Base<RectTransformBehaviour>()
        .Field("splashScreen", &UIController::splashScreen)
        .Field("mainScreen", &UIController::mainScreen)
        .Field("topBar", &UIController::topBar)
        .Field("collectResourcesScreen", &UIController::collectResourcesScreen)
        .Field("gameLevelScreen", &UIController::gameLevelScreen)
        .Field("roadMapScreen", &UIController::roadMapScreen)
        .Field("storeScreen", &UIController::storeScreen)
        .Field("characterSelectionScreen", &UIController::characterSelectionScreen)
        .Field("loadingWindow", &UIController::loadingWindow)
        .Field("acceptGdprWindow", &UIController::acceptGdprWindow)
        .Field("quitWindow", &UIController::quitWindow)
        .Field("dialogScreen", &UIController::dialogScreen)
        .Field("hintWindow", &UIController::hintWindow)
        .Field("videoPlayerWindow", &UIController::videoPlayerWindow)
        .Field("cheatsWindowResource", &UIController::cheatsWindowResource)
        .Field("saveResolveWindowResource", &UIController::saveResolveWindowResource)
        .Field("camera", &UIController::camera)
        .Inject("gameController", &UIController::gameController)
        .Inject("appController", &UIController::appController)
        .Inject("persistanceManager", &UIController::persistanceManager)
        .Inject("levelsManager", &UIController::levelsManager)
        .Inject("gameCamera", &UIController::gameCamera)
        .Inject("dialogSystem", &UIController::dialogSystem)
        .Inject("textHintSystem", &UIController::textHintSystem)
        .Inject("videoPlayerSystem", &UIController::videoPlayerSystem)
        .Inject("cheats", &UIController::cheats)
        .Method("OpenWindow", &UIController::OpenWindow)
        .Method("CloseWindow", &UIController::CloseWindow)
        .Method("Back", &UIController::Back)
        .Method("RewindSpawnPoint", &UIController::RewindSpawnPoint)
        .Method("OpenMainMenu", &UIController::OpenMainMenu)
        .Method("ForceCloseAllWindows", &UIController::ForceCloseAllWindows)
        .Method("RequestLevelRestart", &UIController::RequestLevelRestart)
        .Method("RequestLevelQuit", &UIController::RequestLevelQuit);
}

// Connects the root to the services it reacts to; each is optional, and a missing one leaves its
// flow unwired. The save-resolve handler has to be in place before Start waits for the save,
// because its fallback may be what loads that save.
void UIController::Awake() {
    if (dialogSystem) dialogSystem->SetDialogProcessor(dialogScreen.get());
    if (videoPlayerSystem) videoPlayerSystem->SetVideoProcessor(videoPlayerWindow.get());
    if (appController) appController->ConsentAgreementChanged.Subscribe(this, &UIController::HandleConsentChange);
    if (GameController* game = gameController.get()) {
        game->LevelInitialized.Subscribe(this, &UIController::HandleLevelInitialized);
        game->LevelDisposed.Subscribe(this, &UIController::HandleLevelDisposed);
        game->LevelUnload.Subscribe(this, &UIController::HandleLevelUnload);
        game->LevelTransit.Subscribe(this, &UIController::HandleLevelTransit);
        game->LevelFinished.Subscribe(this, &UIController::HandleLevelFinished);
    }
    if (cheats) cheats->Called.Subscribe(this, &UIController::HandleCheatsCall);
    if (persistanceManager)
        persistanceManager->SaveResolveRequested.Subscribe(this, &UIController::HandleSaveResolveRequest);
    if (RoadMapScreen* screen = roadMapScreen.get())
        screen->RoadMapChangeRequested.Subscribe(this, &UIController::HandleRoadMapChange);
}

// ---- start-up ----

void UIController::Start() {
    // The splash is opened with this object as its blocker, so each way through OpenMenusOnStart
    // has to remove that blocker.
    if (SplashScreen* splash = splashScreen.get()) splash->Open(this);
    // The menus wait for the save; without a manager the promise is already resolved and they open
    // at once.
    engine::Promise<> loaded = persistanceManager ? persistanceManager->IfLoaded() : engine::Promise<>::Resolved();
    loaded.Then(this, [this] { return OpenMenusOnStart(); }).Done();
}

// Has three ways out: a level already playing, for which no menus are opened; menus with consent
// already given; and menus with the consent question first. The splash blocker is removed in each.
engine::Promise<> UIController::OpenMenusOnStart() {
    // A level chosen before the menus could open was asked for at launch and plays already.
    LevelsData* set = levelsManager ? levelsManager->CurrentLevelsSet() : nullptr;
    // A last level alone is not enough, since choosing one in the menus records it too. If
    // LastLevel is set and startedLevel_ is false, the level did not come through PlayChosenLevel
    // and counts as played directly; if startedLevel_ is true, the menus open as usual.
    if (set && set->LastLevel() && !startedLevel_) {
        // Read later by HandleLevelUnload, which then does not bring up the map and menus, and by
        // HandleLevelInitialized, which then leaves the start to others when there is no host
        // screen.
        playingDirectly_ = true;
        if (SplashScreen* splash = splashScreen.get()) splash->RemoveBlocker(this);
        return engine::Promise<>::Resolved();
    }
    OpenWindow(mainScreen.get());
    OpenTopBar();
    engine::Promise<> mapOpen = roadMapScreen ? roadMapScreen->OpenPromise() : engine::Promise<>::Resolved();
    // The splash is kept until the road map has finished opening, so the player does not see it
    // being set up.
    return mapOpen.Then(this, [this]() -> engine::Promise<> {
        // Without an application controller there is no one to ask, so consent counts as given.
        if (!appController || appController->IsPrivacyPolicyAccepted()) {
            if (SplashScreen* splash = splashScreen.get()) splash->RemoveBlocker(this, SPLASH_HOLD_AFTER_ROAD_MAP);
            return engine::Promise<>::Resolved();
        }
        return AskConsent().Then(this, [this] {
            if (SplashScreen* splash = splashScreen.get()) splash->RemoveBlocker(this, 0.0f);
        });
    });
}

// Waits for two things in turn: the window closing, then the policy being accepted. Closing the
// window is not taken as consent by itself. With no window or no controller the promise resolves
// at once and the caller carries on.
engine::Promise<> UIController::AskConsent() {
    AcceptGDPRWindow* window = acceptGdprWindow.get();
    if (!window || !appController) return engine::Promise<>::Resolved();
    window->Open();
    return window->IfClose().Then(this, [this] { return appController->IfPrivacyPolicyAccepted(); });
}

void UIController::HandleConsentChange(bool given) {
    // Giving consent is dealt with by the promise chain that asked for it, so just the withdrawal
    // is handled here.
    if (given) return;
    // Set before the unload below, whose handler reads it. Without the flag, HandleLevelUnload
    // would open the map and the menus while the question is still on screen.
    awaitingConsent_ = true;
    // Has to come before AskConsent, whose own window would otherwise be closed with the rest.
    ForceCloseAllWindows();
    if (SplashScreen* splash = splashScreen.get()) splash->Open(this);
    // The level is left at once; the road map comes back once consent is given again.
    if (gameController && gameController->CurrentLevel()) gameController->UnloadLevel().Done();
    AskConsent()
        .Then(this, [this] {
            // Cleared before the menus reopen, so later unloads bring them back in the normal way.
            awaitingConsent_ = false;
            if (SplashScreen* splash = splashScreen.get()) splash->Close();
            OpenMainMenu();
        })
        .Done();
}

// Opens the road map first and puts the menu and the top bar over it once it is ready. Without a
// map screen, the two open straight away.
void UIController::OpenMainMenu() {
    engine::Promise<> mapOpen = roadMapScreen ? roadMapScreen->OpenPromise() : engine::Promise<>::Resolved();
    mapOpen
        .Then(this, [this] {
            OpenWindow(mainScreen.get());
            OpenTopBar();
        })
        .Done();
}

// ---- the road to a level ----

void UIController::OnLevelSelectionConfirm(LevelData* levelData) {
    if (!levelData) return;
    // Records the choice in the set as well as in chosenLevel_; a repeated pick during the knife
    // selection therefore updates both.
    if (LevelsData* set = levelsManager ? levelsManager->CurrentLevelsSet() : nullptr) set->SetLastLevel(levelData);
    chosenLevel_ = levelData;
    // One level start per choice: a second pick while the knife is chosen only changes the level.
    if (selectionPending_) return;
    CloseTopBar();
    CharacterSelectionScreen* selection = characterSelectionScreen.get();
    // Without a selection screen there is nothing to confirm, so the level is played at once.
    if (!selection) {
        PlayChosenLevel(chosenLevel_).Done();
        return;
    }
    selectionPending_ = true;
    // The screen keeps this callback and may call it late, so it checks that the controller still
    // exists.
    engine::Ref<UIController> self(this);
    selection->InitSelf(levelsManager ? levelsManager->CurrentLevelsSet() : nullptr, [self] {
        if (self) self->OpenMainMenu();
    });
    OpenWindowSelf(selection)->IfConfirmed().Then(
        this,
        [this] {
            // The flag is cleared on confirmation and on the error path alike; left set, it would
            // make every later choice return early. chosenLevel_ is read now and not when the
            // screen opened: pick one level, then a second while choosing the knife, and the
            // second is played, once.
            selectionPending_ = false;
            PlayChosenLevel(chosenLevel_).Done();
        },
        // Closed without confirming: the player went back, which the back action answers.
        [this](const engine::Error&) { selectionPending_ = false; });
}

// Closes the road map and loads the level inside the loading window. Both the level selection and
// a LoadLevelNavigationDataUI request end up here.
engine::Promise<> UIController::PlayChosenLevel(LevelData* levelData) {
    // Marks the level as started from the menus, so OpenMenusOnStart does not mistake it for one
    // asked for at launch.
    startedLevel_ = true;
    engine::Ref<UIController> self(this);
    return RunLoading(
        [self, levelData]() -> engine::Promise<> {
            // The work runs when the loading window calls for it, by which time the controller may
            // be gone.
            if (!self) return engine::Promise<>::Resolved();
            engine::Ref<GameController> game = self->gameController;
            engine::Promise<> mapClosed =
                self->roadMapScreen ? self->roadMapScreen->ClosePromise() : engine::Promise<>::Resolved();
            // The level is requested after the map has closed. The catch sits at the end of the
            // chain, so it answers a failure of either step.
            return mapClosed
                .Then([game, levelData] { return game ? game->PlayLevel(levelData) : engine::Promise<>::Resolved(); })
                .Catch([game](const engine::Error&) {
                    // The unload raises LevelUnload, which brings the road map and the menus back.
                    if (game) game->UnloadLevel().Done();
                });
        },
        LoadingWindow::LoadingWindowStyle::Default);
}

// A GameLevelScreen starts the level from its own Open, which is why this returns after opening
// it: a StartLevel call here as well would start the level twice.
void UIController::HandleLevelInitialized(BaseGameLevel* level) {
    if (UIWindow* screen = gameLevelScreen.get()) {
        // The level is handed over before the window opens, because Open starts the one it holds.
        // Any other kind of window is simply opened.
        if (auto* host = dynamic_cast<GameLevelScreen*>(screen)) host->InitSelf(level);
        OpenWindow(screen);
        return;
    }
    // No in-level host screen to start it: a level from the menus starts here.
    if (level && !playingDirectly_) level->StartLevel().Done();
}

// Keeps the loading window up while the level unloads, then restores the map and after it the top
// bar and the menu. A level played directly, or an open consent question, skips the restoring.
void UIController::HandleLevelUnload(engine::Promise<void> unloadPromise) {
    engine::Ref<UIController> self(this);
    RunLoading(
        [self, unloadPromise]() -> engine::Promise<> {
            if (!self) return engine::Promise<>::Resolved();
            // A level can be unloaded while its resources are still on show, so that screen is
            // closed before the wait.
            self->CloseCollectResources();
            return unloadPromise
                .Then([self]() -> engine::Promise<> {
                    // Worked out after the unload rather than before it, so consent withdrawn in
                    // the meantime is respected.
                    const bool menus = self && !self->playingDirectly_ && !self->awaitingConsent_;
                    return menus && self->roadMapScreen ? self->roadMapScreen->OpenPromise()
                                                        : engine::Promise<>::Resolved();
                })
                .Finally([self] {
                    // Runs after a failure too, so a failed unload or map does not leave the
                    // player without menus. The flags are checked again because opening the map
                    // takes time and they may have changed since.
                    if (!self || self->playingDirectly_ || self->awaitingConsent_) return;
                    // The level is over, so the next one has to set the mark again through
                    // PlayChosenLevel.
                    self->startedLevel_ = false;
                    self->OpenTopBar();
                    self->OpenWindow(self->mainScreen.get());
                });
        },
        LoadingWindow::LoadingWindowStyle::Default)
        .Done();
}

// ---- navigation ----

void UIController::Navigate(const AbstractNavigationDataUI* request) {
    if (!request) return;
    if (dynamic_cast<const StoreNavigationDataUI*>(request)) {
        // The store and the reward collection are screens this build does not have yet.
        engine::Log::Info("[UIController] a store request: there is no store screen to open");
        return;
    }
    if (const auto* collect = dynamic_cast<const CollectResourcesNavigationDataUI*>(request)) {
        auto* screen = dynamic_cast<CollectResourcesScreen*>(collectResourcesScreen.get());
        // Copied out because the request may be a local of the caller, as in
        // GameLevelScreen::HandleLevelFinish, and be gone before the player collects. That
        // caller's level unload hangs on this callback, so it is also run when there is no screen.
        std::function<void()> callback = collect->CollectCallback;
        if (!screen) {
            // Nothing to show them on: the collection is over at once.
            if (callback) callback();
            return;
        }
        screen->OpenSelf(collect->Resources, collect->ChestModel, collect->ShowAdsButton, collect->CloseOnCollect)
            ->IfCollected()
            .Then(this, [callback] {
                if (callback) callback();
            });
        return;
    }
    // Goes straight to loading: unlike OnLevelSelectionConfirm, this path neither asks for a knife
    // nor records the set's last level.
    if (const auto* load = dynamic_cast<const LoadLevelNavigationDataUI*>(request)) {
        CloseTopBar();
        PlayChosenLevel(load->LevelData).Done();
        return;
    }
    if (const auto* map = dynamic_cast<const RoadMapNavigationDataUI*>(request)) {
        MainMenuScreen* menu = mainScreen.get();
        // The map glides just while the main menu is open; during a level the request is dropped.
        if (!menu || !menu->IsOpened()) return;
        if (RoadMapController* controller = roadMapScreen ? roadMapScreen->GetRoadMapController() : nullptr)
            controller->MoveToLevel(map->LevelIndex, true, NAVIGATION_GLIDE_SPEED);
        // Returns the menu to its default tab, so the map being moved is not left behind another
        // one.
        menu->SetDafault();
    }
}

// ---- save resolve ----

void UIController::HandleSaveResolveRequest(std::shared_ptr<CloudSaveResolveActionData> resolveData) {
    // A missing resource gives a null prefab, and the result of CreateAndOpen then decides whether
    // the fallback is needed.
    engine::GameObject* prefab = saveResolveWindowResource ? saveResolveWindowResource->GetPrefab(false) : nullptr;
    if (SaveResolveWindow::CreateAndOpen(prefab, transform(), resolveData)) return;
    // No window to ask with: play on the device's save so the start goes on; the question stays
    // open, so nothing is sent to the cloud over its newer save.
    engine::Log::Error("[UIController] no save-resolve window could be made: playing on the device's save");
    // Falls back just while no save is loaded. Start is then still waiting on IfLoaded; once a
    // session is running, loading again would replace its progress.
    if (persistanceManager && resolveData && !persistanceManager->IsLoaded())
        persistanceManager->Load(&resolveData->localSave);
}
