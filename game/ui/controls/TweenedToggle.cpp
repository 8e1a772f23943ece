/*
 * Flips its state in OnClick, which the base calls after Clicked, so listeners of Clicked still
 * read the old state.
 */
#include "game/ui/controls/TweenedToggle.h"

void TweenedToggle::Awake() {
    TweenedButton::Awake();
    // Silent, because showing the state from data is not a change.
    SetActive(active, true);
}

void TweenedToggle::SetActive(bool isActive, bool silent) {
    active = isActive;
    if (activeObject) activeObject->SetActive(active);
    if (disabledObject) disabledObject->SetActive(!active);
    // Comes last, when the state and both objects already agree.
    if (!silent) ValueChanged.Raise(active);
}

void TweenedToggle::OnClick() { SetActive(!active, false); }

void TweenedToggle::Reflect(engine::TypeBuilder<TweenedToggle>& t) {
    t.Base<TweenedButton>()
        .Field("activeObject", &TweenedToggle::activeObject)
        .Field("disabledObject", &TweenedToggle::disabledObject)
        .Field("active", &TweenedToggle::active);
}

REFLECT_TYPE(TweenedToggle);
