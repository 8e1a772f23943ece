#pragma once
// A ping-pong between two values along the shared ease-in-out curve, on game time, without end
// (its play promise never settles). Heirs say what the value drives.
#include "game/ui/tweens/TransformTweenBase.h"

class SinBaseTween : public TransformTweenBase {
public:
    float speed = 1.0f;  // progress per second; 0 holds the first value

    void Update() override;

    static void Reflect(engine::TypeBuilder<SinBaseTween>& t);

protected:
    void PlayInternal() override;
    void StopInternal() override { UpdateValue(0.0f); }
    // v in 0..1 along the ease curve.
    virtual void UpdateValue(float v) = 0;

private:
    float animationProgress = 0.0f;  // 0..1
    float currentAnimSpeed = 0.0f;   // signed
};
