/*
 * Eases a slider from where it stands to a new value. Each SetValue stops the running animation
 * and starts another, which continues from the slider's current position.
 */
#include "game/ui/bars/AnimatedSlider.h"

#include "engine/core/Mathf.h"
#include "game/core/CurveUtils.h"
#include "game/ui/tweens/TweenTime.h"

void AnimatedSlider::Reflect(engine::TypeBuilder<AnimatedSlider>& t) {
    t.Field("speed", &AnimatedSlider::speed).Field("slider", &AnimatedSlider::slider);
}
REFLECT_TYPE(AnimatedSlider);

void AnimatedSlider::SetValue(float value) {
    if (slider) SetValue(value, slider->maxValue());
}

void AnimatedSlider::SetValue(float value, float maxValue) {
    // While the component is inactive the call is dropped, not kept for later: the bar stays at
    // its old value.
    if (!isActiveAndEnabled() || !slider) return;
    StopRoutine(routine);
    routine = StartRoutine(Animate(value, maxValue));
}

engine::Routine AnimatedSlider::Animate(float value, float maxValue) {
    slider->SetMaxValue(maxValue);
    // Read after the new maximum is set, so the easing starts from the value the slider holds
    // under that maximum.
    const float start = slider->value();
    // Without a speed the run would never end: jump to the value.
    if (speed > 0.0f) {
        for (float p = 0.0f; p <= 1.0f;) {
            p += tween_time::ClampedRealStep(MAX_LAG_VALUE) * speed;
            // Progress is raised before it is used, so the last pass can run with p above 1; the
            // SetValue after the loop puts the bar on the exact value.
            slider->SetValue(engine::Mathf::LerpUnclamped(start, value, CurveUtils::EaseOutZeroOne(p)));
            co_await engine::NextFrame();
        }
    }
    slider->SetValue(value);
}
