/*
 * Opens and closes the interface's windows and answers level events with them. OpenWindow,
 * CloseWindow and Back go through the window stack in windowsDispatcher, while the top bar, the
 * quit window and the cheats window are opened directly. Level restarts, level transits and road
 * map changes go through RunLoading, which puts them inside the loading window when there is one.
 * Callbacks that run later hold the controller or the game as a Ref and test it first, since
 * either may be gone by then.
 */
#include "game/ui/UIController.h"

#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Instantiate.h"
#include "game/cheats/Cheats.h"
#include "game/core/DIContainer.h"
#include "game/core/ScriptableResource.h"
#include "game/flow/GameController.h"
#include "game/flow/level/BaseGameLevel.h"
#include "game/knife/CameraController.h"
#include "game/ui/TopBar.h"
#include "game/ui/windows/UIConfirmationWindow.h"
#include "game/ui/windows/UIWindow.h"

REFLECT_TYPE(UIController);
DI_SERVICE(UIController);
// Resolves the interface through the UIController registration, so both types are answered by one
// lookup.
DI_FACTORY(IWorldToUIPoint, []() -> engine::Object* { return DIContainer::Get<UIController>(); });

// ---- windows ----

void UIController::OpenWindow(UIWindow* window) {
    if (window) windowsDispatcher.OpenWindow(window).Done();
}

void UIController::CloseWindow(UIWindow* window) {
    if (window) windowsDispatcher.CloseWindow(window).Done();
}

void UIController::Back() { windowsDispatcher.CloseCurrentOpenPrevious().Done(); }

void UIController::RewindSpawnPoint() {
    if (gameController) gameController->RewindSpawn();
}

void UIController::ForceCloseAllWindows() {
    windowsDispatcher.Reset();
    // Closing one window may close or open others: take the list first, close what is still open.
    std::vector<engine::Ref<UIWindow>> open;
    for (UIWindow* window : gameObject()->GetComponentsInChildren<UIWindow>(false)) open.emplace_back(window);
    // An earlier Close may have destroyed or hidden a window on the list: the Ref then reads as
    // none, or the active check skips it.
    for (const auto& window : open)
        if (window && window->gameObject()->activeInHierarchy()) window->Close();
}

void UIController::OpenTopBar() {
    if (TopBar* bar = topBar.get()) bar->Open();
}

void UIController::CloseTopBar() {
    if (TopBar* bar = topBar.get()) bar->Close();
}

void UIController::CloseCollectResources() {
    if (UIWindow* window = collectResourcesScreen.get()) window->Close();
}

// Without a loading window the caller still gets a promise for the step's end, and an empty step
// counts as already done.
engine::Promise<> UIController::RunLoading(LoadingWindow::LoadingStep step, LoadingWindow::LoadingWindowStyle style) {
    if (LoadingWindow* window = loadingWindow.get()) return window->Open(std::move(step), style);
    // No cover to run it behind: the step runs as it is.
    return step ? step() : engine::Promise<>::Resolved();
}

// ---- level flow ----

void UIController::RequestLevelRestart() {
    // The step captures the game and not this controller; if the game is gone when the step runs,
    // it resolves so that the loading can end.
    engine::Ref<GameController> game = gameController;
    RunLoading([game] { return game ? game->ReloadCurrentLevel() : engine::Promise<>::Resolved(); },
               LoadingWindow::LoadingWindowStyle::Default)
        .Done();
}

void UIController::RequestLevelQuit() {
    UIConfirmationWindow* window = quitWindow.get();
    // A repeated request while the question is on screen is ignored, so the window is not opened
    // twice.
    if (!window || window->IsOpened()) return;
    engine::Ref<GameController> game = gameController;
    window->Open([game] {
        if (game) game->ExitLevel().Done();
    }, nullptr);
}

void UIController::HandleLevelDisposed(BaseGameLevel*) {
    if (UIWindow* screen = gameLevelScreen.get()) screen->Close();
}

// Unloads the level only if no in-level host screen is connected, the level was not started
// directly and there is a game controller; otherwise this handler does nothing.
void UIController::HandleLevelFinished(BaseGameLevel*, KnifeData*, bool) {
    // Until the in-level host screen takes the level's end over, a level started from the menus
    // goes back to them when it ends.
    if (gameLevelScreen || playingDirectly_ || !gameController) return;
    gameController->UnloadLevel().Done();
}

// The load belongs to the caller: the step only returns its promise, so the loading window waits
// for it. The reward window is closed inside the step, when the loading window runs it.
void UIController::HandleLevelTransit(engine::Promise<void> loadPromise) {
    engine::Ref<UIController> self(this);
    RunLoading(
        [self, loadPromise] {
            if (self) self->CloseCollectResources();
            return loadPromise;
        },
        LoadingWindow::LoadingWindowStyle::Black)
        .Done();
}

void UIController::HandleRoadMapChange(std::function<engine::Promise<>()> step) {
    RunLoading(std::move(step), LoadingWindow::LoadingWindowStyle::Default).Done();
}

// ---- hosted windows ----

void UIController::HandleCheatsCall() {
    // The window is made on the first call and reused after that; if it has been destroyed, the
    // Ref reads as none and a new one is made.
    if (!cheatsWindow) {
        engine::GameObject* prefab = cheatsWindowResource ? cheatsWindowResource->GetPrefab(false) : nullptr;
        const UIWindow* original = prefab ? prefab->GetComponent<UIWindow>() : nullptr;
        if (!original) {
            engine::Log::Error("[UIController] the cheats window template " +
                               std::string(cheatsWindowResource ? "'" + cheatsWindowResource->path + "'" : "reference") +
                               " has no window");
            return;
        }
        cheatsWindow = engine::Instantiate(original);
    }
    cheatsWindow->Open();
}

// ---- coordinates ----

engine::Vector3 UIController::TransformPointFromWorldSpaceToUI(engine::Vector3 point) const {
    const CameraController* controller = gameCamera.get();
    const engine::Camera* game = controller ? controller->camera.get() : nullptr;
    if (!game || !game->isActiveAndEnabled()) return point;
    // Goes by way of the screen: the game camera turns the world point into a screen point, and
    // the interface camera turns that, z included, into a point of its own world.
    const engine::Vector3 screen = game->WorldToScreenPoint(point);
    const engine::Camera* ui = camera.get();
    return ui ? ui->ScreenToWorldPoint(screen) : screen;
}
