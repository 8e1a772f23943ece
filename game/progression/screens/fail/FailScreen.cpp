/*
 * Offers a way on from a lost level and makes sure that one opening grants at most one revive.
 * Open stores the level, resets the flags and picks the buttons to show; both revive handlers then
 * pass through CanStillRevive before they act. An advertisement answers later, so its callbacks
 * compare the opening number they captured with opening_, which both Open and Close advance.
 */
#include "game/progression/screens/fail/FailScreen.h"

#include <string>

#include "engine/runtime/GameObject.h"
#include "game/core/DIContainer.h"
#include "game/flow/GameController.h"
#include "game/flow/level/BaseGameLevel.h"
#include "game/progression/economy/ResourcesStorage.h"
#include "game/progression/screens/price/ResourceButton.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/analytics/AnalyticsProvider.h"
#include "game/services/analytics/ResourceReceiveEvent.h"
#include "game/ui/UIController.h"
#include "game/ui/controls/BaseEventButton.h"

REFLECT_TYPE(FailScreen);

void FailScreen::Reflect(engine::TypeBuilder<FailScreen>& t) {
    t.Base<UIWindow>()
        .Field("quitButton", &FailScreen::quitButton)
        .Field("reviveButton", &FailScreen::reviveButton)
        .Field("reviveAdsButton", &FailScreen::reviveAdsButton)
        .Field("restartButton", &FailScreen::restartButton)
        .Field("gemsBar", &FailScreen::gemsBar)
        .Field("energyBar", &FailScreen::energyBar)
        .Inject("resourcesStorage", &FailScreen::resourcesStorage)
        .Inject("gameController", &FailScreen::gameController)
        .Inject("uiController", &FailScreen::uiController)
        .Inject("adsManager", &FailScreen::adsManager)
        .Inject("analytics", &FailScreen::analytics);
}

void FailScreen::InitializeInternal() {
    UIWindow::InitializeInternal();
    // Services wired by hand (a test, a scene that sets them) stay as they are.
    if (!gameController) DIContainer::InjectProperties(this);
    if (quitButton) quitButton->Clicked.AddListener(this, [this] { HandleQuitButtonClick(); });
    if (reviveButton) reviveButton->Clicked().AddListener(this, [this] { HandleReviveButtonClick(); });
    if (restartButton) restartButton->Clicked().AddListener(this, [this] { HandleRestartButtonClick(); });
    if (reviveAdsButton) reviveAdsButton->Clicked().AddListener(this, [this] { HandleReviveAdsButtonClick(); });
}

void FailScreen::Open(BaseGameLevel* level) {
    UIWindow::Open();
    level_ = level;
    ++opening_;
    revivePaid_ = false;
    adShowing_ = false;
    ChooseOffers();
}

void FailScreen::Close() {
    UIWindow::Close();
    level_ = {};
    ++opening_;  // an advertisement still on screen pays nothing now
    adShowing_ = false;
}

// Shows one of three offers. With a revive allowed, a ready advertisement replaces the paid
// button; with none allowed, only the restart is left. The gems bar goes with either revive and
// the energy bar with the restart. The choice is made once per opening, so an advertisement that
// becomes ready later does not change the buttons.
void FailScreen::ChooseOffers() {
    if (reviveButton && gameController) reviveButton->SetPrice(gameController->RevivePrice());
    const bool canRevive = gameController && gameController->CanRevive();
    const bool adOffer = adsManager && adsManager->IsRewardedAdReady() && gameController->CanReviveForAds();
    auto show = [](auto& ref, bool shown) {
        if (ref) ref->gameObject()->SetActive(shown);
    };
    show(reviveButton, canRevive && !adOffer);
    show(reviveAdsButton, canRevive && adOffer);
    show(restartButton, !canRevive);
    if (gemsBar) gemsBar->SetActive(canRevive);
    if (energyBar) energyBar->SetActive(!canRevive);
    if (quitButton) quitButton->gameObject()->SetActive(true);
}

// The last test compares the running level with the stored one, so a screen left over a replaced
// level cannot revive the new one.
bool FailScreen::CanStillRevive() const {
    return !revivePaid_ && IsOpened() && level_ && gameController && gameController->CurrentLevel() == level_.get();
}

void FailScreen::HandleReviveButtonClick() {
    if (!CanStillRevive() || adShowing_ || !resourcesStorage) return;
    // Read once, so that the price spent is also the price reported, even if reviving changes what
    // RevivePrice returns.
    const ResourceValue price = gameController->RevivePrice();
    // Spending comes after the other checks, so a refused click costs nothing. If it fails, no
    // flag is set and the player can try again.
    if (!resourcesStorage->TryToSpend(price)) return;
    // Set before Revive, so a click arriving during that call is already refused.
    revivePaid_ = true;
    gameController->Revive(ReviveMode::FullHp);
    if (!analytics) return;
    Brontavel::Analytics::ResourceSpendEvent spend(price, std::string(REVIVE_REASON), std::string(ANALYTICS_PLACE));
    analytics->SendEvent(spend);
}

void FailScreen::HandleReviveAdsButtonClick() {
    if (!CanStillRevive() || adShowing_ || !adsManager) return;
    // Blocks both revive buttons until the advertisement answers, so the player cannot also pay
    // with resources meanwhile.
    adShowing_ = true;
    // Captured by value. If it is 3 here, closing makes opening_ 4 and a reopening 5, and an
    // answer carrying 3 is ignored in both cases.
    const int opening = opening_;
    adsManager->ShowRewardedAd(AdsManager::Placement::Revive)
        .Then(this,
              [this, opening] {
                  // Quit, restarted or closed while the advertisement played: the reward is void.
                  if (opening != opening_) return;
                  adShowing_ = false;
                  // Checked again because the level may have changed during the advertisement
                  // without this screen being closed.
                  if (!CanStillRevive()) return;
                  revivePaid_ = true;
                  gameController->Revive(ReviveMode::HalfHp);
              },
              [this, opening](const engine::Error&) {
                  // A failure frees the buttons for another try. A late one must not clear the
                  // flag of an advertisement started in a newer opening.
                  if (opening == opening_) adShowing_ = false;
              });
}

void FailScreen::HandleRestartButtonClick() {
    if (uiController) uiController->RequestLevelRestart();
}

void FailScreen::HandleQuitButtonClick() {
    if (gameController) gameController->UnloadLevel().Done();
}
