/*
 * Drives a door's animator with triggers. Activate fires the trigger of the configured side and
 * sets isActivated, which Deactivate leaves set, so later activations return early.
 */
#include "game/world/objects/activation/ActivatableDoor.h"

namespace {
// These names must match the animator's trigger parameters; they are hashed once at startup.
const int OpenLeftId = engine::Animator::StringToHash("OpenLeft");
const int OpenRightId = engine::Animator::StringToHash("OpenRight");
const int CloseId = engine::Animator::StringToHash("Close");
}  // namespace

void ActivatableDoor::Activate(engine::GameObject* activator) {
    if (isActivated) return;
    ActivatableObject::Activate(activator);
    SetTrigger(openRight ? OpenRightId : OpenLeftId);
    isActivated = true;
}

void ActivatableDoor::Deactivate(engine::GameObject* /*deactivator*/) {
    // Fires on each call, even for a door that has not been opened.
    SetTrigger(CloseId);
}

void ActivatableDoor::SetTrigger(int id) {
    if (engine::Animator* a = animator.get()) a->SetTrigger(id);
}

void ActivatableDoor::Reflect(engine::TypeBuilder<ActivatableDoor>& t) {
    t.Base<ActivatableObject>()
        .Field("openRight", &ActivatableDoor::openRight)
        .Field("animator", &ActivatableDoor::animator);
}

REFLECT_TYPE(ActivatableDoor);
