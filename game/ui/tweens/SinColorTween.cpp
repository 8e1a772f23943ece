/*
 * Blends two colours by the eased value from SinBaseTween; starting and stopping both pass 0,
 * which puts color1 on the target.
 */
#include "game/ui/tweens/SinColorTween.h"

void SinColorTween::UpdateValue(float v) {
    if (target) target->SetColor(engine::Color::Lerp(color1, color2, v));
}

void SinColorTween::Reflect(engine::TypeBuilder<SinColorTween>& t) {
    t.Base<SinBaseTween>()
        .Field("color1", &SinColorTween::color1)
        .Field("color2", &SinColorTween::color2)
        .Field("target", &SinColorTween::target);
}

REFLECT_TYPE(SinColorTween);
