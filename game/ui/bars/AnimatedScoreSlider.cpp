/*
 * Counts a label up to a score in a routine. SetValues stops the count in progress, so that two
 * never write to the same label, shows 0 and starts Count. Count waits for the delay, adds
 * progress frame by frame and ends on the exact score.
 */
#include "game/ui/bars/AnimatedScoreSlider.h"

#include "engine/core/Format.h"
#include "engine/core/Mathf.h"
#include "game/ui/tweens/TweenTime.h"

void AnimatedScoreSlider::Reflect(engine::TypeBuilder<AnimatedScoreSlider>& t) {
    t.Field("valueLabel", &AnimatedScoreSlider::valueLabel)
        .Field("delay", &AnimatedScoreSlider::delay)
        .Field("fillSpeed", &AnimatedScoreSlider::fillSpeed)
        .Field("changeValueBase", &AnimatedScoreSlider::changeValueBase);
}
REFLECT_TYPE(AnimatedScoreSlider);

void AnimatedScoreSlider::SetValues(int score, int /*firstStar*/, int /*secondStar*/, int /*thirdStar*/) {
    StopRoutine(routine);
    Show(0);
    routine = StartRoutine(Count(score));
}

void AnimatedScoreSlider::Show(int value) {
    if (valueLabel) valueLabel->SetText(engine::ToString(value));
}

engine::Routine AnimatedScoreSlider::Count(int score) {
    co_await engine::WaitForSecondsRealtime(delay);
    int lastShown = 0;
    // Without a speed the count would never end: show the score at once.
    if (fillSpeed > 0.0f) {
        for (float p = 0.0f; p <= 1.0f;) {
            int v = static_cast<int>(engine::Mathf::LerpUnclamped(0.0f, static_cast<float>(score), p));
            // With changeValueBase 10, a value of 7 leaves the label at 0, 12 rewrites it, and the
            // next rewrite needs 22.
            if (v - lastShown >= changeValueBase) {
                Show(v);
                lastShown = v;
            }
            // At fillSpeed 1 a frame that took 0.3 seconds adds only 0.05, so a stall does not
            // make the count jump.
            p += tween_time::ClampedRealStep(MAX_LAG_VALUE) * fillSpeed;
            co_await engine::NextFrame();
        }
    }
    // The loop can end with the last rise below changeValueBase still unshown; this writes the
    // full score.
    Show(score);
}
