/*
 * Pointer events drive two separate things: press and release switch the look and call the hooks,
 * while the click has to pass the flag and the arbitration before it reaches OnClick and Clicked.
 */
#include "game/ui/controls/PushableButton.h"

#include "game/ui/controls/UIEventSystem.h"

void PushableButton::SetPushed(bool pushed) {
    // Rest means an offset of zero, not the value the rects had before the press.
    const engine::Vector2 offset = pushed ? moveOffset : engine::Vector2::zero();
    if (moveRoot) moveRoot->SetOffsetMax(offset);
    if (imageRoot) imageRoot->SetOffsetMin(offset);
    if (shadow) shadow->SetEnabled(!pushed);
}

// Clears a sunk look left by a button that was disabled while pressed.
void PushableButton::OnEnable() { SetPushed(false); }

void PushableButton::OnPointerDown(engine::PointerEventData&) {
    if (!IsInteractable) return;
    SetPushed(true);
    OnDown();
}

void PushableButton::OnPointerUp(engine::PointerEventData&) { Release(); }

void PushableButton::OnPointerExit(engine::PointerEventData&) { Release(); }

// The look returns to rest even if the button became non-interactable during the press; just OnUp
// is withheld. An exit without a press also comes here, so OnUp must not rely on an earlier
// OnDown.
void PushableButton::Release() {
    SetPushed(false);
    if (IsInteractable) OnUp();
}

void PushableButton::OnPointerClick(engine::PointerEventData&) {
    if (!IsInteractable || UIEventSystem::CurrentEventIsActual()) return;
    // Taken before OnClick, which may destroy the button and Clicked with it.
    auto life = lifetime();
    OnClick();
    if (life->alive) Clicked.Invoke();
}

void PushableButton::Reflect(engine::TypeBuilder<PushableButton>& t) {
    t.Base<BaseEventButton>()
        .Field("moveRoot", &PushableButton::moveRoot)
        .Field("imageRoot", &PushableButton::imageRoot)
        .Field("moveOffset", &PushableButton::moveOffset)
        .Field("shadow", &PushableButton::shadow)
        .Method("SetPushed", &PushableButton::SetPushed);
}

REFLECT_TYPE(PushableButton);
