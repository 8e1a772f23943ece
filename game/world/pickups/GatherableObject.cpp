/*
 * Guards collection with a flag that Activate sets and OnEnable clears.
 */
#include "game/world/pickups/GatherableObject.h"

#include "engine/runtime/GameObject.h"

void GatherableObject::Activate(Knife*) {
    if (isGathered) return;
    // Set before the calls below, so a nested Activate returns at once.
    isGathered = true;
    gameObject()->SetActive(false);
    OnGathered();
}

void GatherableObject::Deactivate(Knife*) {}

void GatherableObject::OnEnable() {
    isGathered = false;
}

void GatherableObject::Reflect(engine::TypeBuilder<GatherableObject>& t) {
    t.Base<KnifeTrigger>();
}

REFLECT_TYPE(GatherableObject);
