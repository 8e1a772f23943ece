#pragma once
// A countdown label ("mm:ss") that turns to its end colour below a threshold and ticks while
// shown; it can hide itself when the count reaches 0.
#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/runtime/Component.h"
#include "engine/ui/Text.h"

class UITimeCounter : public engine::Behaviour {
public:
    engine::Ref<engine::Text> label;
    engine::Color normalColor = engine::Color::white();
    engine::Color endColor = engine::Color::white();
    bool DeactivateOnEnd = false;
    int EndColorThreshold = 0;  // seconds

    void UpdateCounter(int seconds);
    void SetActive(bool active);
    bool IsActive() const { return isActive; }

    static void Reflect(engine::TypeBuilder<UITimeCounter>& t);

private:
    bool isActive = false;
};
