#pragma once
// Folds the knife model by an animation trigger when a force is strong enough.
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/render/Animator.h"
#include "engine/runtime/Component.h"

class KnifeAnimatorController : public engine::Behaviour {
public:
    static constexpr const char* FOLD_TRIGGER = "Fold";

    engine::Ref<engine::Animator> animator;
    float foldingForceThreshold = 0.0f;

    // Sets the fold trigger when |force| exceeds the threshold; torque plays no part.
    void TryToPlayFoldingAnimation(engine::Vector2 force, float torque);

    static void Reflect(engine::TypeBuilder<KnifeAnimatorController>& t);
};
