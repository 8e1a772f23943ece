/*
 * Sets a slider's value either through the Fill routine or directly. SetValue and ForceSetValue
 * both stop the earlier routine first, so two fills never write to the slider together.
 */
#include "game/ui/tweens/SliderTween.h"

#include "engine/core/Mathf.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Slider.h"
#include "game/ui/tweens/TweenTime.h"

engine::Slider* SliderTween::GetSlider() {
    // Looked up on first use and kept; while none is found, each call looks again.
    if (!slider) slider = GetComponent<engine::Slider>();
    return slider.get();
}

void SliderTween::SetValue(float v) {
    targetValue = v;
    StopAllRoutines();
    if (!GetSlider()) return;
    // No routine runs on an inactive object, and a fill speed of 0 would never arrive.
    if (fillSpeed <= 0.0f || !gameObject()->activeInHierarchy()) {
        slider->SetValue(v);
        return;
    }
    StartRoutine(Fill());
}

void SliderTween::ForceSetValue(float v) {
    StopAllRoutines();
    targetValue = v;
    if (GetSlider()) slider->SetValue(v);
}

void SliderTween::SetMaxValue(int max) {
    if (GetSlider()) slider->SetMaxValue(static_cast<float>(max));
}

engine::Routine SliderTween::Fill() {
    // Read before the delay, so the fill starts from the value held when it was requested.
    const float start = slider->value();
    co_await engine::WaitForSecondsRealtime(delay);
    for (float p = 0.0f; p <= 1.0f;) {
        if (!slider) co_return;
        slider->SetValue(engine::Mathf::Lerp(start, targetValue, p));
        // p is the fraction of the way: a fillSpeed of 2 takes about half a second, and one frame
        // adds at most 0.1.
        p += fillSpeed * tween_time::ClampedRealStep(MAX_LAG_VALUE);
        co_await engine::NextFrame();
    }
    // A step from 0.96 to 1.06 leaves the loop short of the target, so it is set exactly here.
    if (slider) slider->SetValue(targetValue);
}

void SliderTween::Reflect(engine::TypeBuilder<SliderTween>& t) {
    t.Base<engine::Behaviour>()
        .Field("fillSpeed", &SliderTween::fillSpeed)
        .Field("delay", &SliderTween::delay)
        .Field("targetValue", &SliderTween::targetValue);
}

REFLECT_TYPE(SliderTween);
