#pragma once
// HoldTimeEventTrigger: raises TimerEnded once a press has been held for holdTimer seconds of
// real time without the pointer lifting or leaving the element.
#include "engine/core/Event.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/EventHandlers.h"

class HoldTimeEventTrigger : public engine::Behaviour,
                             public engine::IPointerDownHandler,
                             public engine::IPointerUpHandler,
                             public engine::IPointerExitHandler {
public:
    engine::Event<> TimerEnded;
    float holdTimer = 0.0f;  // seconds of real time

    // Cancels every running hold timer.
    void Reset();

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;

    static void Reflect(engine::TypeBuilder<HoldTimeEventTrigger>& t);

private:
    engine::Routine HoldRoutine();
};
