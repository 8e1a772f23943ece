/*
 * Extends the checkpoint trigger with a one-time animation; nothing clears isRaised, so it holds
 * for the object's lifetime.
 */
#include "game/world/checkpoints/CheckpointPlatform.h"

void CheckpointPlatform::Activate(Knife* knife) {
    CheckPointTrigger::Activate(knife);
    if (isRaised) return;
    if (animator) animator->SetBool(RAISE_ANIM_BOOL, true);
    // Set even when there is no animator.
    isRaised = true;
}

void CheckpointPlatform::Reflect(engine::TypeBuilder<CheckpointPlatform>& t) {
    t.Base<CheckPointTrigger>().Field("animator", &CheckpointPlatform::animator);
}

REFLECT_TYPE(CheckpointPlatform);
