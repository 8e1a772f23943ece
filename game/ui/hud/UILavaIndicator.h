#pragma once
// The warning that the lava has started to rise.
#include "engine/runtime/Component.h"

class UILavaIndicator : public engine::Behaviour {
public:
    // Shown with the "time runs out" sound.
    void SetActive(bool active);

    static void Reflect(engine::TypeBuilder<UILavaIndicator>& t);
};
