#pragma once
// The heads-up counter of the throws left.
#include "engine/core/Object.h"
#include "engine/runtime/Component.h"
#include "engine/ui/Text.h"

class UIThrowsCounter : public engine::Behaviour {
public:
    engine::Ref<engine::Text> label;
    bool DeactivateOnEnd = false;  // hide once the count reaches 0

    bool IsActive() const { return isActive; }
    // Shows or hides the counter's own object.
    void SetActive(bool active);
    // Ignored while hidden.
    void UpdateCounter(int count);

    static void Reflect(engine::TypeBuilder<UIThrowsCounter>& t);

private:
    bool isActive = false;
};
