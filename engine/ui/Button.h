#pragma once
// Button: raises onClick when clicked (pressed and released on it, no drag) while interactable.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& e) override;
    // Clicks it from code (when active and interactable).
    void Press();

    static void Reflect(TypeBuilder<Button>& t);
};

}  // namespace engine
