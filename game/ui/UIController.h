#pragma once
// Opens and closes the game's windows.
#include "engine/runtime/Component.h"

class UIController : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<UIController>& t) { t.Base<engine::Behaviour>(); }
};
