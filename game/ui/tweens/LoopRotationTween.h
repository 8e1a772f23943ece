#pragma once
// Spins a transform without end while playing; its play promise never settles.
#include "engine/core/Vector3.h"
#include "game/ui/tweens/TransformTweenBase.h"

class LoopRotationTween : public TransformTweenBase {
public:
    engine::Vector3 rotationSpeed = engine::Vector3::zero();  // degrees per second
    bool useUnscaledTime = false;                              // real time instead of game time

    // Local Euler angles as after t seconds of spinning (staggers copies).
    void SetTimeOffset(float t);

    void Update() override;

    static void Reflect(engine::TypeBuilder<LoopRotationTween>& t);
};
