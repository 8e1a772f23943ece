#pragma once
// Bobs a transform along a sine of game time, additively, so that other motion of the transform
// stays; without end. Stopping leaves the last offset applied.
#include "engine/core/Vector3.h"
#include "game/ui/tweens/TransformTweenBase.h"

class SinMoveTween : public TransformTweenBase {
public:
    engine::Vector3 magnitude{0.0f, 1.0f, 0.0f};
    float freauency = 1.0f;
    float timeOffset = 0.0f;  // seconds added to game time (staggers copies)

    void SetTimeOffset(float t) { timeOffset = t; }

    void Update() override;

    static void Reflect(engine::TypeBuilder<SinMoveTween>& t);

private:
    engine::Vector3 positionOffset = engine::Vector3::zero();  // the offset applied last
};
