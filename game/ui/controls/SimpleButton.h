#pragma once
// SimpleButton: a plain button; its click is ignored while another button's click is pending.
// It calls OnClick before it raises Clicked.
#include "engine/ui/EventHandlers.h"
#include "game/ui/controls/BaseEventButton.h"

class SimpleButton : public BaseEventButton, public engine::IPointerClickHandler {
public:
    void OnPointerClick(engine::PointerEventData& e) override;

    static void Reflect(engine::TypeBuilder<SimpleButton>& t);
};
