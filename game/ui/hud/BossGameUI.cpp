/*
 * Runs a boss fight's display through its stages. Open stores the name and model path and hides
 * the health slider; FightStarted pauses the game and shows the entrance with them, so Open has to
 * come first. EndPresentation is the common way out of the entrance: it resumes the game and
 * reveals the slider. The presenting flag makes sure that it runs once per entrance, whether the
 * entrance screen or this window closes first.
 */
#include "game/ui/hud/BossGameUI.h"

#include "engine/runtime/GameObject.h"
#include "game/flow/GameController.h"
#include "game/localization/LocalizationManager.h"
#include "game/ui/hud/BossPresentationScreen.h"

void BossGameUI::Open(const std::string& bossNameKey, const std::string& uiPrefabResourcePath) {
    UIWindow::Open();
    SetHealthUiActive(false);
    if (bossPresentationUI && bossPresentationUI->IsOpened()) bossPresentationUI->Close();
    nameKey = bossNameKey;
    prefabPath = uiPrefabResourcePath;
    const LocalizationManager* localization = localizationManager.get();
    // Without a localization manager the label shows the raw key.
    if (nameLabel) nameLabel->SetText(localization ? localization->Get(nameKey) : nameKey);
}

void BossGameUI::Close() {
    UIWindow::Close();
    presentationSubscriptions.Clear();
    // Closing in mid-entrance must still release the pause taken in FightStarted. It also clears
    // presenting, so closing the entrance screen below does not end the entrance a second time.
    if (presenting) EndPresentation();
    SetHealthUiActive(false);
    if (bossPresentationUI && bossPresentationUI->IsOpened()) bossPresentationUI->Close();
}

void BossGameUI::SetHealthUiActive(bool active) {
    if (hpSlider) hpSlider->gameObject()->SetActive(active);
}

void BossGameUI::FightStarted() {
    BossPresentationScreen* presentation = bossPresentationUI.get();
    GameController* game = gameController.get();
    presenting = true;
    pausedMeanwhile = false;
    if (game) {
        game->PauseGame(true);
        // Subscribed after our own pause, so HandlePaused is left to record what others do during
        // the entrance.
        presentationSubscriptions.Subscribe(game->Paused, this, &BossGameUI::HandlePaused);
    }
    if (!presentation) {
        // With no entrance screen nothing would ever report a close, so the entrance ends at once
        // and the game does not stay paused.
        EndPresentation();
        return;
    }
    presentation->Open(nameKey, prefabPath);
    presentation->IfClose().Then(this, [this] {
        if (presenting) EndPresentation();
    });
}

void BossGameUI::HandlePaused(bool paused) {
    // The latest state wins: a pause that is lifted again before the entrance ends does not block
    // our resume.
    pausedMeanwhile = paused;
}

void BossGameUI::EndPresentation() {
    presenting = false;
    // Unsubscribed before resuming, so our own resume is not reported back to HandlePaused.
    presentationSubscriptions.Clear();
    // A pause made meanwhile (the app lost focus) is not ours to undo.
    if (GameController* game = gameController.get(); game && !pausedMeanwhile) game->ResumeGame(true);
    // The window may have been closed meanwhile; the slider appears only if it is still open.
    SetHealthUiActive(IsOpened());
}

void BossGameUI::ProgressChanged(float progress) {
    if (hpSlider) hpSlider->SetValue(progress);
}

void BossGameUI::FightEnded() {
    SetHealthUiActive(false);
}

void BossGameUI::Reflect(engine::TypeBuilder<BossGameUI>& t) {
    t.Base<UIWindow>()
        .Field("bossPresentationUI", &BossGameUI::bossPresentationUI)
        .Field("hpSlider", &BossGameUI::hpSlider)
        .Field("nameLabel", &BossGameUI::nameLabel)
        .Inject("localizationManager", &BossGameUI::localizationManager)
        .Inject("gameController", &BossGameUI::gameController);
}

REFLECT_TYPE(BossGameUI);
