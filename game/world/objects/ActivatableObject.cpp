/*
 * Passes an activation on to the OnActivate listeners and leaves deactivation to derived classes.
 */
#include "game/world/objects/ActivatableObject.h"

void ActivatableObject::Activate(engine::GameObject* /*activator*/) {
    OnActivate.Invoke();
}

void ActivatableObject::Reflect(engine::TypeBuilder<ActivatableObject>& t) {
    t.Base<engine::Behaviour>().Field("OnActivate", &ActivatableObject::OnActivate);
}

REFLECT_TYPE(ActivatableObject);
