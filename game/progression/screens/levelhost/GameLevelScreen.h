#pragma once
// The window over a running level: opening it starts the level once, and once the start has
// completed it wires the in-level display to the mode components on the level root. It hosts
// pause, sound and quit; a loss opens the fail screen over the level, a win shows the gathered
// resources and then plays the end video and unloads the level.
#include "engine/core/SubscriptionList.h"
#include "game/ui/windows/UIWindow.h"

class AudioManager;
class BaseEventButton;
class BaseGameLevel;
class FailScreen;
class GameController;
class KnifeData;
class LevelGameUI;
class ResourcePickIndicator;
class TweenedToggle;
class UIController;
class UIThrowsCounter;
namespace engine {
class CanvasGroup;
}

class GameLevelScreen : public UIWindow {
public:
    // Set in the editor.
    engine::Ref<engine::CanvasGroup> gameplayCanvasGroup;
    engine::Ref<UIWindow> pauseScreen;
    engine::Ref<FailScreen> failScreen;
    engine::Ref<TweenedToggle> pauseToggle;
    engine::Ref<TweenedToggle> soundsToggle;
    engine::Ref<BaseEventButton> resumeButton;
    engine::Ref<BaseEventButton> quitButton;
    engine::Ref<LevelGameUI> levelUI;
    engine::Ref<ResourcePickIndicator> resourcePickIndicator;
    engine::Ref<UIThrowsCounter> throwsCounterCounter;

    // Injected.
    engine::Ref<GameController> gameController;
    engine::Ref<AudioManager> audioManager;
    engine::Ref<UIController> uiController;

    GameLevelScreen* InitSelf(BaseGameLevel* level);
    void Open() override;
    void Close() override;

    void HandlePauseToggleClick(bool active);
    void HandleResumeButtonClick();
    void HandleGamePause(bool pause);
    void HandleSoundToggleChange(bool isOn);
    void HandleRevive();
    void HandleLevelFinish(BaseGameLevel* level, KnifeData* knifeData, bool isWin);

    BaseGameLevel* Level() const { return gameLevel.get(); }

    static void Reflect(engine::TypeBuilder<GameLevelScreen>& t);

protected:
    void InitializeInternal() override;

private:
    void PrepareUI();
    void DisposeUI();
    void SetGameplayAlpha(float alpha);
    void ShowPauseToggle(bool shown);

    engine::Ref<BaseGameLevel> gameLevel;
    engine::Ref<BaseGameLevel> startedLevel_;  // the level this screen has started already
    bool initSoundsMuted = false;
    bool initMusicMuted = false;
    engine::SubscriptionList levelSubscriptions_;  // on the controller, from Open to Close
    engine::SubscriptionList modeSubscriptions_;   // on the level's mode components, from PrepareUI
};
