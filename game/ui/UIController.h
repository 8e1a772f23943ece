#pragma once
// Opens and closes the game's windows. For now only what the windows below it call: the
// navigation requests, which the screens' routing completes.
#include "engine/runtime/Component.h"

class AbstractNavigationDataUI;

class UIController : public engine::Behaviour {
public:
    // Sends the player to the area the request names.
    virtual void Navigate(const AbstractNavigationDataUI* request);

    static void Reflect(engine::TypeBuilder<UIController>& t) { t.Base<engine::Behaviour>(); }
};
