/*
 * Keeps the in-level window in step with the level through two groups of subscriptions: one on the
 * controller, made in Open, and one on the level's mode components, rebuilt by PrepareUI. InitSelf
 * has to hand over the level before Open, which starts whatever level is stored. The pause and
 * quit controls send requests to the controllers; the pause screen then follows the controller's
 * Paused event. A loss hides the gameplay but leaves the level loaded so that a revive can bring
 * it back, while a win builds one closing step that ends in the unload.
 */
#include "game/progression/screens/levelhost/GameLevelScreen.h"

#include <functional>
#include <optional>
#include <vector>

#include "engine/runtime/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/audio/manager/AudioManager.h"
#include "game/core/DIContainer.h"
#include "game/flow/GameController.h"
#include "game/flow/level/BaseGameLevel.h"
#include "game/flow/modes/LevelEndVideoComponent.h"
#include "game/flow/modes/LivesModeComponent.h"
#include "game/flow/modes/ResourcesModeComponent.h"
#include "game/flow/modes/ThrowsCountModeComponent.h"
#include "game/progression/screens/collect/CollectResourcesNavigationDataUI.h"
#include "game/progression/screens/fail/FailScreen.h"
#include "game/ui/UIController.h"
#include "game/ui/bars/ResourcePickIndicator.h"
#include "game/ui/controls/BaseEventButton.h"
#include "game/ui/controls/TweenedToggle.h"
#include "game/ui/hud/LevelGameUI.h"
#include "game/ui/hud/UIThrowsCounter.h"

REFLECT_TYPE(GameLevelScreen);

void GameLevelScreen::Reflect(engine::TypeBuilder<GameLevelScreen>& t) {
    t.Base<UIWindow>()
        .Field("gameplayCanvasGroup", &GameLevelScreen::gameplayCanvasGroup)
        .Field("pauseScreen", &GameLevelScreen::pauseScreen)
        .Field("failScreen", &GameLevelScreen::failScreen)
        .Field("pauseToggle", &GameLevelScreen::pauseToggle)
        .Field("soundsToggle", &GameLevelScreen::soundsToggle)
        .Field("resumeButton", &GameLevelScreen::resumeButton)
        .Field("quitButton", &GameLevelScreen::quitButton)
        .Field("levelUI", &GameLevelScreen::levelUI)
        .Field("resourcePickIndicator", &GameLevelScreen::resourcePickIndicator)
        .Field("throwsCounterCounter", &GameLevelScreen::throwsCounterCounter)
        .Inject("gameController", &GameLevelScreen::gameController)
        .Inject("audioManager", &GameLevelScreen::audioManager)
        .Inject("uiController", &GameLevelScreen::uiController);
}

void GameLevelScreen::InitializeInternal() {
    UIWindow::InitializeInternal();
    // Services wired by hand stay as they are.
    if (!gameController) DIContainer::InjectProperties(this);
    if (pauseToggle) pauseToggle->ValueChanged.Subscribe(this, &GameLevelScreen::HandlePauseToggleClick);
    if (resumeButton) resumeButton->Clicked.AddListener(this, [this] { HandleResumeButtonClick(); });
    if (soundsToggle) soundsToggle->ValueChanged.Subscribe(this, &GameLevelScreen::HandleSoundToggleChange);
    // The screen does not close itself on quit; it passes the request on, and uiController is
    // looked up at the click.
    if (quitButton)
        quitButton->Clicked.AddListener(this, [this] {
            if (uiController) uiController->RequestLevelQuit();
        });
}

// Stores the level without starting it and returns the screen for chaining. Call it before Open,
// which would otherwise work with the previous level or with none.
GameLevelScreen* GameLevelScreen::InitSelf(BaseGameLevel* level) {
    gameLevel = level;
    return this;
}

void GameLevelScreen::Open() {
    UIWindow::Open();
    // Puts back what an earlier level may have left behind, such as the zero alpha and the open
    // fail screen of a loss.
    SetGameplayAlpha(1.0f);
    if (audioManager) {
        // Remembers the mute state found on opening, for HandleSoundToggleChange to restore. The
        // toggle shows on just when both are muted: with sound muted and music audible, true &&
        // false gives off.
        initSoundsMuted = audioManager->SoundMuted();
        initMusicMuted = audioManager->MusicMuted();
        if (soundsToggle) soundsToggle->SetActive(initSoundsMuted && initMusicMuted, true);
    }
    if (failScreen) failScreen->Close();
    if (levelUI) levelUI->Close();
    if (throwsCounterCounter) throwsCounterCounter->SetActive(false);
    // The pause toggle stays hidden until PrepareUI, so the player cannot pause from here while
    // the level is still starting.
    ShowPauseToggle(false);

    // A second open for the level on screen neither starts it again nor doubles the wiring.
    levelSubscriptions_.Clear();
    if (gameController) {
        levelSubscriptions_.Subscribe(gameController->Paused, this, &GameLevelScreen::HandleGamePause);
        levelSubscriptions_.Subscribe(gameController->LevelFinished, this, &GameLevelScreen::HandleLevelFinish);
    }
    BaseGameLevel* level = gameLevel.get();
    // With no level there is nothing to start or wire. For a level already started, the display
    // alone is rebuilt.
    if (!level || startedLevel_.get() == level) {
        if (level) PrepareUI();
        return;
    }
    // Recorded before the start completes, so opening again while it is pending does not call
    // StartLevel twice.
    startedLevel_ = level;
    engine::Ref<BaseGameLevel> started(level);
    level->StartLevel().Then(
        this,
        [this, started] {
            // The start may complete late. If the window was closed or given another level
            // meanwhile, the result is dropped, so the display is not wired for the wrong level.
            if (started.get() == gameLevel.get() && IsOpened()) PrepareUI();
        },
        [this, started](const engine::Error&) {
            // A failed start still prepares the display, which gives the player the pause toggle
            // rather than a window without controls.
            if (started.get() == gameLevel.get() && IsOpened()) PrepareUI();
        });
}

void GameLevelScreen::Close() {
    UIWindow::Close();
    levelSubscriptions_.Clear();
    DisposeUI();
    // Forgetting the started level lets the next Open start again, even when gameLevel still holds
    // the same one.
    startedLevel_ = {};
}

// Can run more than once for a level, since it drops the old mode subscriptions first. Each mode
// component is optional, and a display is wired just when both it and its component exist.
void GameLevelScreen::PrepareUI() {
    DisposeUI();
    ShowPauseToggle(true);
    BaseGameLevel* level = gameLevel.get();
    if (!level) return;
    engine::GameObject* root = level->gameObject();
    if (auto* gathered = root->GetComponent<ResourcesModeComponent>(); gathered && resourcePickIndicator)
        modeSubscriptions_.Subscribe(gathered->Changed, resourcePickIndicator.get(),
                                     &ResourcePickIndicator::HandleResourceChange);
    if (auto* lives = root->GetComponent<LivesModeComponent>())
        modeSubscriptions_.Subscribe(lives->Revived, this, &GameLevelScreen::HandleRevive);
    if (auto* throws = root->GetComponent<ThrowsCountModeComponent>(); throws && throwsCounterCounter) {
        throwsCounterCounter->SetActive(true);
        // Changed reports later changes, so the counter is given the present value first;
        // otherwise it would show a stale number until the next throw.
        throwsCounterCounter->UpdateCounter(throws->Value());
        modeSubscriptions_.Subscribe(throws->Changed, throwsCounterCounter.get(), &UIThrowsCounter::UpdateCounter);
    }
    if (levelUI) levelUI->Open(level->GetLevelData());
}

// Leaves the controller subscriptions alone, so PrepareUI can call this without losing pause and
// finish events.
void GameLevelScreen::DisposeUI() { modeSubscriptions_.Clear(); }

void GameLevelScreen::HandlePauseToggleClick(bool active) {
    if (!gameController) return;
    if (active)
        gameController->PauseGame(false);
    else
        gameController->ResumeGame(false);
}

void GameLevelScreen::HandleResumeButtonClick() {
    if (gameController) gameController->ResumeGame(false);
}

void GameLevelScreen::HandleGamePause(bool pause) {
    if (pauseScreen) {
        if (pause)
            pauseScreen->Open();
        else
            pauseScreen->Close();
    }
    // Brings the toggle in line when the pause state was changed elsewhere, for example by the
    // resume button.
    if (pauseToggle) pauseToggle->SetActive(pause, true);
}

// On means muted. Switching off returns to the state saved by Open instead of unmuting both: if
// sound was muted and music was not, on mutes both, and off leaves sound muted and music audible.
void GameLevelScreen::HandleSoundToggleChange(bool isOn) {
    if (!audioManager) return;
    if (isOn) {
        audioManager->SetSoundMuted(true);
        audioManager->SetMusicMuted(true);
        return;
    }
    audioManager->SetMusicMuted(initMusicMuted);
    audioManager->SetSoundMuted(initSoundsMuted);
}

// Reverses the three changes of the loss branch in HandleLevelFinish. The mode subscriptions were
// kept through the loss, so no new wiring is needed.
void GameLevelScreen::HandleRevive() {
    SetGameplayAlpha(1.0f);
    ShowPauseToggle(true);
    if (failScreen) failScreen->Close();
}

void GameLevelScreen::HandleLevelFinish(BaseGameLevel* level, KnifeData*, bool isWin) {
    if (!isWin) {
        ShowPauseToggle(false);
        if (failScreen) failScreen->Open(level);
        SetGameplayAlpha(0.0f);
        return;
    }
    // A null level yields neither resources nor video, and a win then goes straight to the unload.
    auto* gathered = level ? level->gameObject()->GetComponent<ResourcesModeComponent>() : nullptr;
    engine::Ref<LevelEndVideoComponent> video(level ? level->gameObject()->GetComponent<LevelEndVideoComponent>()
                                                    : nullptr);
    // The closing step captures the controller and the video instead of this screen, because it
    // may run much later, after the collection.
    engine::Ref<GameController> game = gameController;
    std::function<void()> endStep = [video, game] {
        // Without a video a resolved promise stands in, so the unload follows by the same path.
        engine::Promise<> played = video ? video->Play() : engine::Promise<>::Resolved();
        // Unloaded whether the video played or failed.
        auto unload = [game] {
            if (game) game->UnloadLevel().Done();
        };
        played.Then(unload, [unload](const engine::Error&) { unload(); });
    };
    std::optional<std::vector<ResourceValue>> tally =
        gathered ? ResourceValue::ConvertDictToArr(&gathered->Resources()) : std::nullopt;
    // With nothing gathered, or no controller to show it, the closing step runs here; otherwise
    // nothing would call it and the level would stay loaded.
    if (!tally || tally->empty() || !uiController) {
        endStep();
        return;
    }
    // The closing step travels as the collect callback. Navigate runs it once the resources are
    // collected, so the video waits for the player.
    CollectResourcesNavigationDataUI request(std::move(*tally), nullptr, std::move(endStep), true, false);
    uiController->Navigate(&request);
}

void GameLevelScreen::SetGameplayAlpha(float alpha) {
    if (gameplayCanvasGroup) gameplayCanvasGroup->SetAlpha(alpha);
}

void GameLevelScreen::ShowPauseToggle(bool shown) {
    if (pauseToggle) pauseToggle->gameObject()->SetActive(shown);
}
