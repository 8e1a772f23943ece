#include "game/ui/bars/UIResourceCounter.h"

REFLECT_TYPE(UIResourceCounter);

void UIResourceCounter::Reflect(engine::TypeBuilder<UIResourceCounter>& t) {
    t.Base<engine::Behaviour>();
}

void UIResourceCounter::OnPointerClick(engine::PointerEventData&) {
    Clicked.Raise();
}
