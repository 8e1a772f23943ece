/*
 * Handles the menu's tabs, its play button and its sliding in and out. isShowed records which of
 * the two tweens was asked for last, not whether the window is open. LateUpdate compares it with
 * the state of the listed windows and calls Show or Hide on a change. A play click picks a level
 * and hands it to UIController, which takes over from there.
 */
#include "game/progression/screens/mainmenu/MainMenuScreen.h"

#include "game/core/DIContainer.h"
#include "game/progression/data/LevelsData.h"
#include "game/progression/economy/LevelsManager.h"
#include "game/ui/UIController.h"

REFLECT_TYPE(MainMenuScreen);

void MainMenuScreen::Reflect(engine::TypeBuilder<MainMenuScreen>& t) {
    t.Base<UIWindow>()
        .Field("tabsBar", &MainMenuScreen::tabsBar)
        .Field("playButton", &MainMenuScreen::playButton)
        .Field("hideIfWindowOpen", &MainMenuScreen::hideIfWindowOpen)
        .Field("showTween", &MainMenuScreen::showTween)
        .Field("hideTween", &MainMenuScreen::hideTween)
        .Inject("uiController", &MainMenuScreen::uiController)
        .Inject("levelsManager", &MainMenuScreen::levelsManager)
        .Method("HandlePlayClick", &MainMenuScreen::HandlePlayClick)
        .Method("SetDafault", &MainMenuScreen::SetDafault);
}

void MainMenuScreen::InitializeInternal() {
    UIWindow::InitializeInternal();
    DIContainer::InjectProperties(this);
    if (playButton) playButton->Clicked.AddListener(this, [this] { HandlePlayClick(); });
}

void MainMenuScreen::Open() {
    UIWindow::Open();
    Show();
    SetDafault();
}

void MainMenuScreen::Close() {
    UIWindow::Close();
    if (TabsBar* bar = tabsBar.get()) bar->CloseTabs();
}

// Stops the opposite tween first so the two do not pull against each other. The flag is set even
// without tweens, which keeps LateUpdate from calling again.
void MainMenuScreen::Show() {
    isShowed = true;
    if (hideTween) hideTween->Stop();
    if (showTween) showTween->Play();
}

void MainMenuScreen::Hide() {
    isShowed = false;
    if (showTween) showTween->Stop();
    if (hideTween) hideTween->Play();
}

void MainMenuScreen::SetDafault() {
    if (TabsBar* bar = tabsBar.get()) bar->SetDafault();
}

void MainMenuScreen::HandlePlayClick() {
    LevelsData* set = levelsManager ? levelsManager->CurrentLevelsSet() : nullptr;
    // A missing or empty set leaves the click without effect.
    if (!set || set->data.empty() || !uiController) return;
    int index = -1;
    uiController->OnLevelSelectionConfirm(set->FindFirstUncompleted(index, true));
}

void MainMenuScreen::LateUpdate() {
    // With no windows listed, the menu stays as Open left it.
    if (hideIfWindowOpen.empty()) return;
    bool anyOpen = false;
    for (const auto& window : hideIfWindowOpen)
        if (window && window->IsOpened()) anyOpen = true;
    // Acts on the change alone: when a window opens, isShowed is true and Hide runs once; on later
    // frames it is false, so neither line fires until the window closes and Show runs.
    if (anyOpen && isShowed) Hide();
    if (!anyOpen && !isShowed) Show();
}
