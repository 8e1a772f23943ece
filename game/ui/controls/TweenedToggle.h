#pragma once
// TweenedToggle: a tweened button that flips a state on its click (through the button's delay and
// arbitration), raising Clicked before ValueChanged. The state set in data shows at creation.
#include "engine/core/Event.h"
#include "engine/runtime/GameObject.h"
#include "game/ui/controls/TweenedButton.h"

class TweenedToggle : public TweenedButton {
public:
    engine::Event<bool> ValueChanged;
    engine::Ref<engine::GameObject> activeObject;    // shown while active; may be missing
    engine::Ref<engine::GameObject> disabledObject;  // shown while not; may be missing
    bool active = false;

    // Stores the state and shows its look; raises ValueChanged unless silent.
    void SetActive(bool isActive, bool silent);

    void Awake() override;

    static void Reflect(engine::TypeBuilder<TweenedToggle>& t);

protected:
    void OnClick() override;
};
