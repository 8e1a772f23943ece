/*
 * Turns the button's click hook into a state flip. OnClick runs before Clicked, so listeners of
 * Clicked already read the new state.
 */
#include "game/ui/controls/PushableToggle.h"

void PushableToggle::SetActive(bool isActive, bool silent) {
    // Stored first, so a ValueChanged listener that reads active finds the new value.
    active = isActive;
    if (image) image->SetSprite(active ? activeSprite.get() : disabledSprite.get());
    if (activeObject) activeObject->SetActive(active);
    if (disabledObject) disabledObject->SetActive(!active);
    // Raised also when the state stays the same: a repeated SetActive(true, false) notifies again.
    if (!silent) ValueChanged.Raise(active);
}

void PushableToggle::OnClick() { SetActive(!active, false); }

void PushableToggle::Reflect(engine::TypeBuilder<PushableToggle>& t) {
    t.Base<PushableButton>()
        .Field("image", &PushableToggle::image)
        .Field("activeSprite", &PushableToggle::activeSprite)
        .Field("disabledSprite", &PushableToggle::disabledSprite)
        .Field("activeObject", &PushableToggle::activeObject)
        .Field("disabledObject", &PushableToggle::disabledObject)
        .Field("active", &PushableToggle::active);
}

REFLECT_TYPE(PushableToggle);
