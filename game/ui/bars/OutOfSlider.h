#pragma once
// "3 / 10" with a bar filled to match.
#include "engine/runtime/Component.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class OutOfSlider : public engine::Behaviour {
public:
    static constexpr const char* FORMAT = "{0} / {1}";

    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> label;

    // The bar is clamp01(outValue / ofValue); out of 0 it is full once anything is counted.
    void SetValues(int outValue, int ofValue);

    static void Reflect(engine::TypeBuilder<OutOfSlider>& t);
};
