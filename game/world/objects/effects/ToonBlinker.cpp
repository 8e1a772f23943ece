/*
 * Runs a routine that alternates the overlay between blinkColor and clear, passing each colour to
 * the ToonShaderData on the same object. At most one blink is kept: PlayEffect stops the previous
 * one first, and both a finished blink and a disabled component leave the overlay clear.
 */
#include "game/world/objects/effects/ToonBlinker.h"

#include <algorithm>

#include "engine/runtime/Time.h"
#include "game/world/objects/effects/ToonShaderData.h"

namespace {
constexpr engine::Color kClear{0.0f, 0.0f, 0.0f, 0.0f};
}

void ToonBlinker::Awake() {
    shaderData = GetComponent<ToonShaderData>();
}

void ToonBlinker::PlayEffect(float duration, float startDelta, float endDelta) {
    StopRoutine(routine);
    routine = StartRoutine(BlinkRoutine(duration, startDelta, endDelta));
}

bool ToonBlinker::IsPlaying() const {
    return engine::RoutineScheduler::Main().IsRunning(routine);
}

void ToonBlinker::OnDisable() {
    // A disabled behaviour keeps its routines: stop the blink so it cannot paint again.
    StopRoutine(routine);
    routine = {};
    SetOverlay(kClear);
}

engine::Routine ToonBlinker::BlinkRoutine(float duration, float startDelta, float endDelta) {
    // The first pass paints blinkColor at once, since the timer starts at zero. A duration of zero
    // or less skips the loop and just clears the overlay.
    bool visible = true;
    float timer = 0.0f;
    float remaining = duration;
    while (remaining > 0.0f) {
        const float dt = engine::Time::deltaTime;
        if (timer <= 0.0f) {
            SetOverlay(visible ? blinkColor : kClear);
            visible = !visible;
            // Without a duration the pace stays at the start, as it does for any remaining time
            // longer than the duration.
            const float fraction = effectDuration > 0.0f ? std::clamp(remaining / effectDuration, 0.0f, 1.0f) : 1.0f;
            // The pace follows effectDuration, not the duration passed in. With deltas 0.3 to 0.1,
            // effectDuration 1 and 0.5 seconds remaining, the next change waits 0.2 seconds.
            timer = endDelta + (startDelta - endDelta) * fraction;
        } else {
            timer -= dt;
        }
        remaining -= dt;
        co_await engine::NextFrame();
    }
    SetOverlay(kClear);
}

void ToonBlinker::SetOverlay(engine::Color color) {
    if (ToonShaderData* data = shaderData.get()) data->SetAddColor(color);
}

void ToonBlinker::Reflect(engine::TypeBuilder<ToonBlinker>& t) {
    t.Base<engine::Behaviour>()
        .Field("effectDuration", &ToonBlinker::effectDuration)
        .Field("startBlinkDelta", &ToonBlinker::startBlinkDelta)
        .Field("endBlinkDelta", &ToonBlinker::endBlinkDelta)
        .Field("blinkColor", &ToonBlinker::blinkColor);
}

REFLECT_TYPE(ToonBlinker);
