#pragma once
// One step of a knife-pushed body towards its target, shared by the pushing platform and the
// hand car: at most `length` long, never past the target, paced by a curve on game time.
#include "engine/core/AnimationCurve.h"
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/runtime/Routine.h"

namespace engine {
class RigidBody;
}

struct TargetStep {
    engine::Vector3 start;
    engine::Vector3 end;

    // From the body's position towards (worldStart + target, 0), cut to `length`.
    static TargetStep Towards(const engine::RigidBody& body, engine::Vector2 target, float length);
    // Moves the body kinematically along the step; without a curve or speed it goes at once.
    static engine::Routine Run(engine::Ref<engine::RigidBody> body, TargetStep step,
                               const engine::AnimationCurve* curve, float speed);
};
