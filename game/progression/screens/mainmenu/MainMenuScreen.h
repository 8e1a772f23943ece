#pragma once
// The main menu over the road map: a tab bar and a play button that plays the set's next level.
// It slides away while any window of its list is open and comes back when none is.
#include <vector>

#include "game/ui/controls/BaseEventButton.h"
#include "game/ui/tabs/TabsBar.h"
#include "game/ui/tweens/TweenAnimationBase.h"
#include "game/ui/windows/UIWindow.h"

class LevelsManager;
class UIController;

class MainMenuScreen : public UIWindow {
public:
    engine::Ref<TabsBar> tabsBar;
    engine::Ref<BaseEventButton> playButton;
    std::vector<engine::Ref<UIWindow>> hideIfWindowOpen;
    engine::Ref<TweenAnimationBase> showTween;
    engine::Ref<TweenAnimationBase> hideTween;
    engine::Ref<UIController> uiController;    // injected
    engine::Ref<LevelsManager> levelsManager;  // injected

    // The base open, shown, the first tab selected.
    void Open() override;
    // The base close, the tabs closed.
    void Close() override;
    void Show();
    void Hide();
    void SetDafault();
    // The set's first level not completed, or its last when all are.
    void HandlePlayClick();
    bool IsShowed() const { return isShowed; }

    void LateUpdate() override;

    static void Reflect(engine::TypeBuilder<MainMenuScreen>& t);

protected:
    void InitializeInternal() override;

private:
    bool isShowed = false;
};
