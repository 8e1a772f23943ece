#pragma once
// A slider that eases to each new value on real time (the boss's health bar).
#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/Slider.h"

class AnimatedSlider : public engine::Behaviour {
public:
    static constexpr float MAX_LAG_VALUE = 0.05f;  // the most real time one frame advances

    float speed = 1.0f;  // progress per second of real time; 0 or less jumps at once
    engine::Ref<engine::Slider> slider;

    // SetValue(value, the slider's current maximum).
    void SetValue(float value);
    // Only while active and enabled: restarts the animation towards value out of maxValue.
    void SetValue(float value, float maxValue);

    static void Reflect(engine::TypeBuilder<AnimatedSlider>& t);

private:
    engine::Routine Animate(float value, float maxValue);

    engine::RoutineHandle routine;
};
