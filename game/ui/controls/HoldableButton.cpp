/*
 * One flag drives the events: the press sets it, Update repeats Hold while it stands, and Release
 * clears it.
 */
#include "game/ui/controls/HoldableButton.h"

#include "engine/ui/PointerEventData.h"

void HoldableButton::OnPointerDown(engine::PointerEventData& e) {
    isHolding = true;
    Down.Raise(e.position);
}

void HoldableButton::OnPointerUp(engine::PointerEventData&) { Release(); }

void HoldableButton::OnPointerExit(engine::PointerEventData&) { Release(); }

void HoldableButton::Release() {
    // A lift that follows an exit finds the flag already down, so Released is not raised twice.
    if (!isHolding) return;
    // Cleared before the raise, so a listener that asks IsHolding sees the hold as over.
    isHolding = false;
    Released.Raise();
}

void HoldableButton::Update() {
    if (isHolding) Hold.Raise();
}

void HoldableButton::OnDisable() { isHolding = false; }

void HoldableButton::Reflect(engine::TypeBuilder<HoldableButton>& t) { t.Base<engine::Behaviour>(); }

REFLECT_TYPE(HoldableButton);
