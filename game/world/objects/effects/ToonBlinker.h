#pragma once
// Flashes an object's toon overlay colour on and off, faster or slower over the effect (the
// shootable charge about to blow up).
#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"

class ToonShaderData;

class ToonBlinker : public engine::Behaviour {
public:
    float effectDuration = 1.0f;  // seconds over which the flashes go from start to end pace
    float startBlinkDelta = 0.3f;
    float endBlinkDelta = 0.3f;
    engine::Color blinkColor = engine::Color::white();

    // Each restarts the blink from its first flash.
    void PlayEffect(float duration, float startDelta, float endDelta);
    void PlayEffect(float duration) { PlayEffect(duration, startBlinkDelta, endBlinkDelta); }
    void PlayEffect() { PlayEffect(effectDuration); }
    bool IsPlaying() const;

    void Awake() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<ToonBlinker>& t);

private:
    engine::Routine BlinkRoutine(float duration, float startDelta, float endDelta);
    void SetOverlay(engine::Color color);

    engine::Ref<ToonShaderData> shaderData;
    engine::RoutineHandle routine;
};
