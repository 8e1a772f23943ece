/*
 * A timed routine flips a list of renderers, cached in Awake, on and off. PlayEffect stops the
 * current routine before it starts another, so two blinks do not fight over the same renderers.
 * Both the routine's end and OnDisable switch the renderers back on.
 */
#include "game/world/objects/Blinker.h"

#include "engine/render/Renderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"

void Blinker::Awake() {
    for (engine::Renderer* r : gameObject()->GetComponentsInChildren<engine::Renderer>(true))
        renderers.emplace_back(r);
}

void Blinker::PlayEffect(float duration) {
    StopRoutine(routine);
    routine = StartRoutine(BlinkRoutine(duration));
}

bool Blinker::IsPlaying() const {
    return engine::RoutineScheduler::Main().IsRunning(routine);
}

void Blinker::OnDisable() {
    // Disabling alone keeps a behaviour's routines, so this one is stopped by hand.
    StopRoutine(routine);
    routine = {};
    SetVisible(true);
}

engine::Routine Blinker::BlinkRoutine(float duration) {
    bool visible = true;
    float timer = BLINK_TIME;
    while (duration > 0.0f) {
        const float dt = engine::Time::deltaTime;
        // A frame that flips takes nothing off the timer. With frames of 0.025 s it runs 0.06,
        // 0.035, 0.01, -0.015, and the flip comes on the fourth frame.
        if (timer <= 0.0f) {
            visible = !visible;
            SetVisible(visible);
            timer = BLINK_TIME;
        } else {
            timer -= dt;
        }
        duration -= dt;
        co_await engine::NextFrame();
    }
    // The time can run out in an off phase, so the last word is always on.
    SetVisible(true);
}

void Blinker::SetVisible(bool visible) {
    for (const auto& r : renderers)
        if (engine::Renderer* renderer = r.get()) renderer->SetEnabled(visible);
}

void Blinker::Reflect(engine::TypeBuilder<Blinker>& t) {
    t.Base<engine::Behaviour>();
}

REFLECT_TYPE(Blinker);
