/*
 * Turns pointer, selection and interactable changes into one visual state and a tint on a graphic.
 * The handlers only record flags; EvaluateAndTransition then derives the state from them, stores
 * it, starts the tint and tells subclasses through OnStateChanged. Update repeats that check and
 * moves a running fade along, so a fade needs Update to reach its end. OnEnable applies the state
 * at once, and OnDisable forgets the flags.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Mathf.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

void Selectable::Reflect(TypeBuilder<Selectable>& t) {
    t.Base<UIBehaviour>()
        .Field("interactable", &Selectable::interactable_)
        .Field("transition", &Selectable::transition_)
        .Field("colors", &Selectable::colors_)
        .Field("targetGraphic", &Selectable::targetGraphic_);
}
REFLECT_TYPE(Selectable);

void Selectable::SetInteractable(bool v) {
    if (v == interactable_) return;
    interactable_ = v;
    EvaluateAndTransition(false);
}

void Selectable::SetTransition(Transition t) {
    transition_ = t;
    EvaluateAndTransition(true);
}

// Passes instant so that the new colours show even though the state itself has not changed; a
// plain evaluation would return early.
void Selectable::SetColors(const ColorBlock& c) {
    colors_ = c;
    EvaluateAndTransition(true);
}

void Selectable::SetTargetGraphic(Graphic* g) {
    targetGraphic_ = g;
    EvaluateAndTransition(true);
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::Evaluate(gameObject()).interactable;
}

bool Selectable::IsPrimary(const PointerEventData& e) { return e.button == PointerButton::Left; }

void Selectable::OnPointerDown(PointerEventData& e) {
    if (!IsPrimary(e)) return;
    pointerDown_ = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (!IsPrimary(e)) return;
    pointerDown_ = false;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    EvaluateAndTransition(false);
}

void Selectable::OnSelect() {
    selected_ = true;
    EvaluateAndTransition(false);
}

void Selectable::OnDeselect() {
    selected_ = false;
    EvaluateAndTransition(false);
}

void Selectable::Awake() {
    UIBehaviour::Awake();
    if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
}

void Selectable::OnEnable() { EvaluateAndTransition(true); }

void Selectable::OnDisable() {
    // Flags are dropped here without waiting for an exit, up or deselect event, so a control
    // enabled again starts out untouched. OnStateChanged is not called for this reset.
    pointerInside_ = pointerDown_ = selected_ = false;
    state_ = SelectionState::Normal;
    fading_ = false;
    if (Graphic* g = targetGraphic_.get(); g && transition_ == Transition::ColorTint) g->SetTint(Color::white());
}

void Selectable::Update() {
    // Canvas groups change without telling; look every frame.
    EvaluateAndTransition(false);
    if (!fading_) return;
    tintTime_ += Time::unscaledDeltaTime;
    // With a fadeDuration of 0.2 and 0.05 seconds passed, t is 0.25. A duration of zero or less
    // counts as finished, which also avoids the division.
    float t = colors_.fadeDuration > 0.0f ? Mathf::Clamp01(tintTime_ / colors_.fadeDuration) : 1.0f;
    if (Graphic* g = targetGraphic_.get()) g->SetTint(Color::Lerp(tintFrom_, tintTo_, t));
    if (t >= 1.0f) fading_ = false;
}

// The order of the tests is the priority: a selected control that is pressed shows Pressed.
// Dragging off while holding leaves pointerDown_ set, so it falls back to Selected or Normal and
// returns to Pressed on re-entry.
Selectable::SelectionState Selectable::ComputeState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
    if (selected_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Color Selectable::TintFor(SelectionState s) const {
    Color c = colors_.normalColor;
    switch (s) {
    case SelectionState::Normal: c = colors_.normalColor; break;
    case SelectionState::Highlighted: c = colors_.highlightedColor; break;
    case SelectionState::Pressed: c = colors_.pressedColor; break;
    case SelectionState::Selected: c = colors_.selectedColor; break;
    case SelectionState::Disabled: c = colors_.disabledColor; break;
    }
    return c * colors_.colorMultiplier;
}

// While inactive the handlers still change the flags, but nothing is shown until OnEnable. With
// instant set, an unchanged state is applied again and OnStateChanged hears it again.
void Selectable::EvaluateAndTransition(bool instant) {
    if (!isActiveAndEnabled()) return;
    SelectionState s = ComputeState();
    if (s == state_ && !instant) return;
    state_ = s;
    if (transition_ == Transition::ColorTint) StartTint(TintFor(s), instant);
    OnStateChanged(s);
}

void Selectable::StartTint(Color target, bool instant) {
    Graphic* g = targetGraphic_.get();
    if (!g) return;
    if (instant || colors_.fadeDuration <= 0.0f) {
        g->SetTint(target);
        fading_ = false;
        return;
    }
    // The fade starts from the tint on screen, not from the old state's colour, so a change in the
    // middle of a fade does not jump.
    tintFrom_ = g->tint();
    tintTo_ = target;
    tintTime_ = 0.0f;
    fading_ = true;
}

}  // namespace engine
