#pragma once
// An on-screen button that is held rather than clicked: tells when a pointer goes down on it.
#include "engine/core/Event.h"
#include "engine/core/Vector2.h"
#include "engine/runtime/Component.h"
#include "engine/ui/EventHandlers.h"

class HoldableButton : public engine::Behaviour, public engine::IPointerDownHandler {
public:
    engine::Event<engine::Vector2> Down;  // the screen position of the press

    void OnPointerDown(engine::PointerEventData& e) override;

    static void Reflect(engine::TypeBuilder<HoldableButton>& t);
};
