#pragma once
// Swings a rectangle between two anchored positions along a sine of real time.
#include "engine/core/Vector2.h"
#include "game/ui/effects/RectTransformBehaviour.h"

class SinAnimationUI : public RectTransformBehaviour {
public:
    engine::Vector2 minPos = engine::Vector2::zero();
    engine::Vector2 maxPos = engine::Vector2::zero();
    float animationSpeed = 1.0f;

    void Update() override;

    static void Reflect(engine::TypeBuilder<SinAnimationUI>& t);
};
