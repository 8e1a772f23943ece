#include "game/ui/controls/HoldableButton.h"

#include "engine/ui/PointerEventData.h"

REFLECT_TYPE(HoldableButton);

void HoldableButton::Reflect(engine::TypeBuilder<HoldableButton>& t) {
    t.Base<engine::Behaviour>();
}

void HoldableButton::OnPointerDown(engine::PointerEventData& e) {
    Down.Raise(e.position);
}
