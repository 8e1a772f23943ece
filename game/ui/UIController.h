#pragma once
// The root of the user interface, on the canvas root: holds every top-level screen, owns the
// window stack, runs the start-up behind the splash (the save, the menus, the road map, then the
// privacy consent), answers the level events with the right screens inside the loading window,
// routes navigation requests and hosts the dialog, video, cheats and save-resolve windows.
//
// The flows that call into the screens are in game/progression/screens/mainmenu/
// UIControllerScreens.cpp, beside the screens: this folder sits below theirs.
#include <memory>

#include "engine/core/Vector3.h"
#include "engine/runtime/Promise.h"
#include "game/knife/IWorldToUIPoint.h"
#include "game/ui/effects/RectTransformBehaviour.h"
#include "game/ui/loading/LoadingWindow.h"
#include "game/ui/windows/UIWindowsDispatcher.h"

namespace engine {
class Camera;
}
namespace Brontavel::GameCheats {
class Cheats;
}
class AbstractNavigationDataUI;
class AcceptGDPRWindow;
class ApplicationController;
class BaseGameLevel;
class CameraController;
class CharacterSelectionScreen;
class CloudSaveResolveActionData;
class DialogScreen;
class DialogSystem;
class GameController;
class KnifeData;
class LevelsManager;
class MainMenuScreen;
class PersistanceManager;
class RoadMapScreen;
class ScriptableResource;
class SplashScreen;
class TextHintSystem;
class TopBar;
class UIConfirmationWindow;
class UIVideoPlayer;
class UIWindow;
class VideoPlayerSystem;
struct LevelData;

class UIController : public RectTransformBehaviour, public IWorldToUIPoint {
public:
    // Seconds of real time the splash stays once the road map is open, consent given earlier.
    static constexpr float SPLASH_HOLD_AFTER_ROAD_MAP = 1.0f;
    // How fast the road map glides to the level a navigation request names.
    static constexpr float NAVIGATION_GLIDE_SPEED = 2.0f;

    // Set in the editor. The reward-collection, in-level host, store and hint windows may be
    // missing: what they would show is then skipped.
    engine::Ref<SplashScreen> splashScreen;
    engine::Ref<MainMenuScreen> mainScreen;
    engine::Ref<TopBar> topBar;
    engine::Ref<UIWindow> collectResourcesScreen;
    engine::Ref<UIWindow> gameLevelScreen;
    engine::Ref<RoadMapScreen> roadMapScreen;
    engine::Ref<UIWindow> storeScreen;
    engine::Ref<CharacterSelectionScreen> characterSelectionScreen;
    engine::Ref<LoadingWindow> loadingWindow;
    engine::Ref<AcceptGDPRWindow> acceptGdprWindow;
    engine::Ref<UIConfirmationWindow> quitWindow;
    engine::Ref<DialogScreen> dialogScreen;
    engine::Ref<UIWindow> hintWindow;
    engine::Ref<UIVideoPlayer> videoPlayerWindow;
    engine::Ref<ScriptableResource> cheatsWindowResource;
    engine::Ref<ScriptableResource> saveResolveWindowResource;
    engine::Ref<engine::Camera> camera;

    // Injected.
    engine::Ref<GameController> gameController;
    engine::Ref<ApplicationController> appController;
    engine::Ref<PersistanceManager> persistanceManager;
    engine::Ref<LevelsManager> levelsManager;
    engine::Ref<CameraController> gameCamera;
    engine::Ref<DialogSystem> dialogSystem;
    engine::Ref<TextHintSystem> textHintSystem;
    engine::Ref<VideoPlayerSystem> videoPlayerSystem;
    engine::Ref<Brontavel::GameCheats::Cheats> cheats;

    engine::Camera* UICamera() const { return camera.get(); }
    RoadMapScreen* GetRoadMapScreen() const { return roadMapScreen.get(); }
    SplashScreen* GetSplashScreen() const { return splashScreen.get(); }
    UIWindowsDispatcher& WindowsDispatcher() { return windowsDispatcher; }
    UIWindow* CheatsWindow() const { return cheatsWindow.get(); }

    // Through the window stack; a rejection is reported as unhandled.
    void OpenWindow(UIWindow* window);
    template <class T>
    T* OpenWindowSelf(T* window) {
        OpenWindow(window);
        return window;
    }
    void CloseWindow(UIWindow* window);
    void Back();
    void RewindSpawnPoint();
    // The road map, then the main menu and the top bar over it.
    void OpenMainMenu();
    // Forgets the stack and closes every window active under the root.
    void ForceCloseAllWindows();
    // The level chosen on the map or by the play button: the knife selection, then the level
    // inside the loading window. A choice made while one waits for its knife replaces it.
    void OnLevelSelectionConfirm(LevelData* levelData);
    void RequestLevelRestart();
    void RequestLevelQuit();
    // Sends the player to the area the request names.
    virtual void Navigate(const AbstractNavigationDataUI* request);
    // A world point seen by the game camera as a world point of the interface camera (screen
    // pixels on an overlay canvas); the point unchanged while the game camera is off or missing.
    engine::Vector3 TransformPointFromWorldSpaceToUI(engine::Vector3 point) const override;

    // The level on screen was started from outside the menus (a level asked for at launch): the
    // menus stay shut while it plays.
    bool IsPlayingDirectly() const { return playingDirectly_; }
    // A level is waiting for its knife.
    bool IsSelectionPending() const { return selectionPending_; }

    void Awake() override;
    void Start() override;

    static void Reflect(engine::TypeBuilder<UIController>& t);

private:
    engine::Promise<> RunLoading(LoadingWindow::LoadingStep step, LoadingWindow::LoadingWindowStyle style);
    engine::Promise<> OpenMenusOnStart();
    engine::Promise<> AskConsent();
    engine::Promise<> PlayChosenLevel(LevelData* levelData);
    void CloseTopBar();
    void OpenTopBar();
    void CloseCollectResources();

    void HandleConsentChange(bool given);
    void HandleLevelInitialized(BaseGameLevel* level);
    void HandleLevelDisposed(BaseGameLevel* level);
    void HandleLevelFinished(BaseGameLevel* level, KnifeData* knife, bool isWin);
    void HandleLevelUnload(engine::Promise<void> unloadPromise);
    void HandleLevelTransit(engine::Promise<void> loadPromise);
    void HandleRoadMapChange(std::function<engine::Promise<>()> step);
    void HandleCheatsCall();
    void HandleSaveResolveRequest(std::shared_ptr<CloudSaveResolveActionData> resolveData);

    engine::Ref<UIWindow> cheatsWindow;  // made from its template on first use
    UIWindowsDispatcher windowsDispatcher{true};
    LevelData* chosenLevel_ = nullptr;  // the level waiting for its knife
    bool selectionPending_ = false;
    bool awaitingConsent_ = false;      // consent withdrawn and not yet given again
    bool playingDirectly_ = false;
    bool startedLevel_ = false;         // the level on screen was asked for by these menus
};
