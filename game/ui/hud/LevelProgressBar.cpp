/*
 * Moves a slider towards a target in a per-frame routine, or sets it directly. The routine handle
 * belongs to the current animation, and both update methods stop it first so that two never write
 * the slider together.
 */
#include "game/ui/hud/LevelProgressBar.h"

#include <algorithm>

#include "engine/core/Mathf.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"

void LevelProgressBar::Reflect(engine::TypeBuilder<LevelProgressBar>& t) {
    t.Base<UIWindow>()
        .Field("slider", &LevelProgressBar::slider)
        .Field("animationSpeed", &LevelProgressBar::animationSpeed)
        .Field("value", &LevelProgressBar::value);
}
REFLECT_TYPE(LevelProgressBar);

void LevelProgressBar::UpdateProgress(float progress) {
    value = progress;
    if (!slider) return;
    // A speed of 0 would never advance p, and the loop in Animate would not end.
    if (!gameObject()->activeInHierarchy() || animationSpeed <= 0.0f) {
        StopRoutine(routine);
        slider->SetValue(value);
        return;
    }
    StopRoutine(routine);
    routine = StartRoutine(Animate());
}

void LevelProgressBar::ForceUpdateProgress(float progress) {
    StopRoutine(routine);
    if (slider) slider->SetValue(progress);
}

engine::Routine LevelProgressBar::Animate() {
    const float start = slider->value();
    // Ends in the first frame past 1 with no last set: the bar stops less than a step short.
    for (float p = 0.0f; p <= 1.0f;) {
        slider->SetValue(engine::Mathf::LerpUnclamped(start, value, p));
        // At speed 1 a frame of 0.2 s counts as 0.05, so a hitch moves the bar by a twentieth of
        // the way.
        p += std::clamp(engine::Time::deltaTime, 0.0f, MAX_LAG_VALUE) * animationSpeed;
        co_await engine::NextFrame();
    }
}
