/*
 * Passes on a pointer click if the button is interactable and no click is pending, without
 * becoming pending itself.
 */
#include "game/ui/controls/SimpleButton.h"

#include "game/ui/controls/UIEventSystem.h"

void SimpleButton::OnPointerClick(engine::PointerEventData&) {
    if (!IsInteractable || UIEventSystem::CurrentEventIsActual()) return;
    // OnClick may destroy the button, so its life is checked before Clicked is touched.
    auto life = lifetime();
    OnClick();
    if (life->alive) Clicked.Invoke();
}

void SimpleButton::Reflect(engine::TypeBuilder<SimpleButton>& t) { t.Base<BaseEventButton>(); }

REFLECT_TYPE(SimpleButton);
