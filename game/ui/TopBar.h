#pragma once
// The wallet bar over the menus; tapping its coin counter opens the store at its coin offers.
// The user-interface root alone opens and closes it.
#include "game/ui/windows/UIWindow.h"

class UIController;
class UIResourceCounter;

class TopBar : public UIWindow {
public:
    engine::Ref<UIResourceCounter> coinsCounter;

    // Navigates to the store's coin offers.
    void HandleCoinsBarClick();

    void Awake() override;

    static void Reflect(engine::TypeBuilder<TopBar>& t);

private:
    engine::Ref<UIController> uiController;  // injected
};
