/*
 * Rescans the whole list at the start and on each death instead of counting deaths, so objects
 * already dead or destroyed need no special handling. An empty list activates the target on Start.
 */
#include "game/world/objects/activation/DestroyActivator.h"

void DestroyActivator::Awake() {
    for (const auto& entry : needDestroy)
        if (DamagableObject* object = entry.get()) object->Died.Subscribe(this, &DestroyActivator::HandleDied);
}

void DestroyActivator::Start() {
    Check();
}

void DestroyActivator::HandleDied(DamagableObject* /*object*/) {
    Check();
}

void DestroyActivator::Check() {
    for (const auto& entry : needDestroy)
        if (const DamagableObject* object = entry.get(); object && object->Health() > 0) return;
    // No flag is kept here, so a later death signal can activate the target again.
    if (ActivatableObject* target = objectToActivate.get()) target->Activate(gameObject());
}

void DestroyActivator::Reflect(engine::TypeBuilder<DestroyActivator>& t) {
    t.Base<engine::Behaviour>()
        .Field("needDestroy", &DestroyActivator::needDestroy)
        .Field("objectToActivate", &DestroyActivator::objectToActivate);
}

REFLECT_TYPE(DestroyActivator);
