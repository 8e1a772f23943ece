/*
 * Raises onClick for a primary click or a Press call, but only while the button is active and
 * interactable.
 */
#include "engine/ui/Button.h"

#include "engine/ui/PointerEventData.h"

namespace engine {

void Button::Reflect(TypeBuilder<Button>& t) { t.Base<Selectable>().Method("Press", &Button::Press); }
REFLECT_TYPE(Button);

void Button::OnPointerClick(PointerEventData& e) {
    if (IsPrimary(e)) Press();
}

void Button::Press() {
    if (!IsActive() || !IsInteractable()) return;
    onClick.Raise();
}

}  // namespace engine
