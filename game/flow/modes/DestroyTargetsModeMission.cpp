/*
 * Watches the deaths of the assigned targets and rescans the whole list at each one instead of
 * counting, so a repeated death event cannot complete the mission early.
 */
#include "game/flow/modes/DestroyTargetsModeMission.h"

void DestroyTargetsModeMission::Awake() {
    for (const auto& target : targets)
        if (target)
            targetSubscriptions.Subscribe(target->Died, this, &DestroyTargetsModeMission::HandleTargetDied);
}

void DestroyTargetsModeMission::HandleTargetDied(DamagableObject* /*target*/) {
    if (isCompleted || !AllTargetsDestroyed()) return;
    // Set before the activation, so a death caused by it does not activate the object again.
    isCompleted = true;
    if (activateOnCompletion) activateOnCompletion->Activate(gameObject());
}

bool DestroyTargetsModeMission::AllTargetsDestroyed() const {
    // Empty entries count as destroyed.
    for (const auto& target : targets)
        if (target && target->Health() > 0) return false;
    return true;
}

void DestroyTargetsModeMission::Reflect(engine::TypeBuilder<DestroyTargetsModeMission>& t) {
    t.Base<BaseModeMission>()
        .Field("targets", &DestroyTargetsModeMission::targets)
        .Field("activateOnCompletion", &DestroyTargetsModeMission::activateOnCompletion);
}

REFLECT_TYPE(DestroyTargetsModeMission);
