#pragma once
// HoldableButton: a button that is held rather than clicked: Down at the press, Hold every frame
// while held, Released once when the pointer lifts or leaves. It has no interactable flag and
// takes no part in the click arbitration.
#include "engine/core/Event.h"
#include "engine/core/Vector2.h"
#include "engine/runtime/Component.h"
#include "engine/ui/EventHandlers.h"

class HoldableButton : public engine::Behaviour,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IPointerExitHandler {
public:
    engine::Event<> Hold;
    engine::Event<engine::Vector2> Down;  // the screen position of the press
    engine::Event<> Released;

    bool IsHolding() const { return isHolding; }

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;

    void Update() override;
    // Ends a hold without Released.
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<HoldableButton>& t);

private:
    void Release();

    bool isHolding = false;
};
