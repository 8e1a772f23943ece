#pragma once
// The window over a lost level: a revive for resources or for a rewarded advertisement while
// the game controller allows one, else a restart; quitting always. A revive is paid once per
// opening: a second click, or an advertisement that pays after the level has gone, does nothing.
#include "engine/runtime/Promise.h"
#include "game/ui/windows/UIWindow.h"

class AdsManager;
class AnalyticsProvider;
class BaseEventButton;
class BaseGameLevel;
class GameController;
class ResourceButton;
class ResourcesStorage;
class UIController;
namespace engine {
class GameObject;
}

class FailScreen : public UIWindow {
public:
    static constexpr const char* REVIVE_REASON = "revive";
    static constexpr const char* ANALYTICS_PLACE = "fail_screen";

    // Set in the editor.
    engine::Ref<BaseEventButton> quitButton;
    engine::Ref<ResourceButton> reviveButton;
    engine::Ref<ResourceButton> reviveAdsButton;
    engine::Ref<ResourceButton> restartButton;
    engine::Ref<engine::GameObject> gemsBar;
    engine::Ref<engine::GameObject> energyBar;

    // Injected.
    engine::Ref<ResourcesStorage> resourcesStorage;
    engine::Ref<GameController> gameController;
    engine::Ref<UIController> uiController;
    engine::Ref<AdsManager> adsManager;
    engine::Ref<AnalyticsProvider> analytics;

    void Open(BaseGameLevel* level);
    void Close() override;

    void HandleReviveButtonClick();
    void HandleReviveAdsButtonClick();
    void HandleRestartButtonClick();
    void HandleQuitButtonClick();

    // The level the screen was opened for; none once closed.
    BaseGameLevel* Level() const { return level_.get(); }

    static void Reflect(engine::TypeBuilder<FailScreen>& t);

protected:
    void InitializeInternal() override;

private:
    // Still over the level it was opened for, with no revive paid since.
    bool CanStillRevive() const;
    void ChooseOffers();

    engine::Ref<BaseGameLevel> level_;
    int opening_ = 0;            // counts the openings, so a late advertisement knows its own
    bool revivePaid_ = false;
    bool adShowing_ = false;
};
