/*
 * Writes the remaining throws into a label and can hide itself when they run out. SetActive(true)
 * has to come before the first update, because isActive starts false.
 */
#include "game/ui/hud/UIThrowsCounter.h"

#include <string>

#include "engine/runtime/GameObject.h"

void UIThrowsCounter::SetActive(bool active) {
    isActive = active;
    gameObject()->SetActive(active);
}

void UIThrowsCounter::UpdateCounter(int count) {
    if (!isActive) return;
    if (label) label->SetText(std::to_string(count));
    // The text is written first, so the label already reads the final count when it hides.
    if (count <= 0 && DeactivateOnEnd) SetActive(false);
}

void UIThrowsCounter::Reflect(engine::TypeBuilder<UIThrowsCounter>& t) {
    t.Base<engine::Behaviour>()
        .Field("label", &UIThrowsCounter::label)
        .Field("DeactivateOnEnd", &UIThrowsCounter::DeactivateOnEnd);
}

REFLECT_TYPE(UIThrowsCounter);
