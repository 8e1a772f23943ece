/*
 * Polls one key every frame and raises Clicked on the button found beside it on waking. With no
 * button there, the component disables itself, so no polling takes place.
 */
#include "game/knife/InputKeyClicker.h"

#include "engine/input/Input.h"
#include "engine/runtime/GameObject.h"
#include "game/ui/controls/BaseEventButton.h"

void InputKeyClicker::Awake() {
    eventButton = GetComponent<BaseEventButton>();
    if (!eventButton) SetEnabled(false);
}

void InputKeyClicker::Update() {
    BaseEventButton* button = eventButton.get();
    if (button && engine::Input::GetKeyDown(keyCode)) button->Clicked.Invoke();
}

void InputKeyClicker::Reflect(engine::TypeBuilder<InputKeyClicker>& t) {
    t.Base<engine::Behaviour>().Field("keyCode", &InputKeyClicker::keyCode);
}

REFLECT_TYPE(InputKeyClicker);
