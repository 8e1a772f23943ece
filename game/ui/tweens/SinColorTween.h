#pragma once
// Pulses the colour of a set of graphics between color1 and color2.
#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "game/ui/effects/MultipleGraphicsColor.h"
#include "game/ui/tweens/SinBaseTween.h"

class SinColorTween : public SinBaseTween {
public:
    engine::Color color1 = engine::Color::white();
    engine::Color color2 = engine::Color::white();
    engine::Ref<MultipleGraphicsColor> target;

    static void Reflect(engine::TypeBuilder<SinColorTween>& t);

protected:
    void UpdateValue(float v) override;
};
