#pragma once
// Fills a slider towards a value over real time, clamped to MAX_LAG_VALUE a frame.
#include "engine/core/Object.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"

namespace engine {
class Slider;
}

class SliderTween : public engine::Behaviour {
public:
    static constexpr float MAX_LAG_VALUE = 0.05f;

    float fillSpeed = 1.0f;  // of the way per real second; 0 or less sets the value at once
    float delay = 0.0f;      // real seconds before the fill moves
    float targetValue = 0.0f;

    // Animates the slider from its value towards v.
    void SetValue(float v);
    // Stops the animation and sets the slider to v at once.
    void ForceSetValue(float v);
    void SetMaxValue(int max);

    static void Reflect(engine::TypeBuilder<SliderTween>& t);

private:
    engine::Routine Fill();
    engine::Slider* GetSlider();

    engine::Ref<engine::Slider> slider;
};
