#pragma once
// Pulses a canvas group's alpha between a1 and a2.
#include "engine/core/Object.h"
#include "game/ui/tweens/SinBaseTween.h"

namespace engine {
class CanvasGroup;
}

class SinCanvasAlphaTween : public SinBaseTween {
public:
    float a1 = 0.0f;
    float a2 = 1.0f;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    static void Reflect(engine::TypeBuilder<SinCanvasAlphaTween>& t);

protected:
    void UpdateValue(float v) override;
};
