/*
 * Tells the click arbitration whether this button still counts and exposes the button's click
 * event, flag and setter to reflection by name.
 */
#include "game/ui/controls/BaseEventButton.h"

#include "engine/runtime/GameObject.h"

// Deactivating a parent is enough to make this false, so a hidden button's pending click stops
// blocking others.
bool BaseEventButton::IsActualEventProvider() const { return gameObject()->activeInHierarchy(); }

void BaseEventButton::Reflect(engine::TypeBuilder<BaseEventButton>& t) {
    t.Base<engine::UIBehaviour>()
        .Interface<IUIEventProvider>()
        .Field("Clicked", &BaseEventButton::Clicked)
        .Field("IsInteractable", &BaseEventButton::IsInteractable)
        .Method("SetInteractable", &BaseEventButton::SetInteractable);
}

REFLECT_TYPE(BaseEventButton);
