#pragma once
// Clicks the button on its object when a key goes down (the device's back key).
#include "engine/core/Object.h"
#include "engine/input/KeyCode.h"
#include "engine/runtime/Component.h"

class BaseEventButton;

class InputKeyClicker : public engine::Behaviour {
public:
    engine::KeyCode keyCode = engine::KeyCode::Escape;

    void Awake() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<InputKeyClicker>& t);

private:
    engine::Ref<BaseEventButton> eventButton;
};
