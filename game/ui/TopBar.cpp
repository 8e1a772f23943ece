/*
 * Turns a tap on the coin counter into a store request: Awake subscribes the handler to Clicked,
 * and the handler passes the request to the injected controller.
 */
#include "game/ui/TopBar.h"

#include "game/ui/UIController.h"
#include "game/ui/bars/UIResourceCounter.h"
#include "game/ui/windows/StoreNavigationDataUI.h"

REFLECT_TYPE(TopBar);

void TopBar::Reflect(engine::TypeBuilder<TopBar>& t) {
    t.Base<UIWindow>()
        .Field("coinsCounter", &TopBar::coinsCounter)
        .Inject("uiController", &TopBar::uiController)
        .Method("HandleCoinsBarClick", &TopBar::HandleCoinsBarClick);
}

void TopBar::Awake() {
    if (coinsCounter) coinsCounter->Clicked.Subscribe(this, &TopBar::HandleCoinsBarClick);
}

void TopBar::HandleCoinsBarClick() {
    StoreNavigationDataUI request;
    request.Placement = StoreNavigationDataUI::StorePlacement::Coins;
    // The request lives on this stack frame, so the pointer is valid only during the call.
    if (uiController) uiController->Navigate(&request);
}
