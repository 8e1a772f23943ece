#pragma once
// Two bars over each other: the base value, and base plus bonus behind it, with a
// label for each (the parameter upgrade screen).
#include "engine/runtime/Component.h"
#include "engine/ui/Text.h"
#include "game/ui/tweens/SliderTween.h"

class DoubleSlider : public engine::Behaviour {
public:
    static constexpr const char* ADD_VALUE_FORMAT = "+{0}";
    static constexpr const char* VALUE_PERCENT_FORMAT = "{0}%";
    static constexpr const char* ADD_VALUE_PERCENT_FORMAT = "+{0}%";

    engine::Ref<SliderTween> baseSlider;
    engine::Ref<SliderTween> addSlider;
    engine::Ref<engine::Text> baseValueLabel;
    engine::Ref<engine::Text> addValueLabel;

    // The add bar shows base plus bonus, the base bar the base alone; each animated or set at once.
    void SetValues(int baseValue, int addValue, int maxValue, bool isPercents, bool animatePrimary,
                   bool animateSecondary);

    static void Reflect(engine::TypeBuilder<DoubleSlider>& t);

private:
    static void Set(SliderTween* slider, int value, bool animate);
};
