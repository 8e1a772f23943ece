/*
 * Sets one animator trigger when a force is longer than a tunable threshold.
 */
#include "game/knife/KnifeAnimatorController.h"

void KnifeAnimatorController::TryToPlayFoldingAnimation(engine::Vector2 force, float /*torque*/) {
    // The comparison is strict, so with the default threshold of 0 a zero force still folds
    // nothing.
    if (force.magnitude() > foldingForceThreshold)
        if (engine::Animator* a = animator.get()) a->SetTrigger(FOLD_TRIGGER);
}

void KnifeAnimatorController::Reflect(engine::TypeBuilder<KnifeAnimatorController>& t) {
    t.Base<engine::Behaviour>()
        .Field("animator", &KnifeAnimatorController::animator)
        .Field("foldingForceThreshold", &KnifeAnimatorController::foldingForceThreshold);
}

REFLECT_TYPE(KnifeAnimatorController);
