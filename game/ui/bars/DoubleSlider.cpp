/*
 * Shows a base value and its bonus as two bars and two labels. SetValues writes the labels, gives
 * both bars the same maximum so their lengths compare, and then moves each through Set. Labels and
 * bars that are not connected are skipped.
 */
#include "game/ui/bars/DoubleSlider.h"

#include "engine/core/Format.h"

void DoubleSlider::Reflect(engine::TypeBuilder<DoubleSlider>& t) {
    t.Field("baseSlider", &DoubleSlider::baseSlider)
        .Field("addSlider", &DoubleSlider::addSlider)
        .Field("baseValueLabel", &DoubleSlider::baseValueLabel)
        .Field("addValueLabel", &DoubleSlider::addValueLabel);
}
REFLECT_TYPE(DoubleSlider);

void DoubleSlider::Set(SliderTween* slider, int value, bool animate) {
    if (!slider) return;
    if (animate)
        slider->SetValue(static_cast<float>(value));
    else
        slider->ForceSetValue(static_cast<float>(value));
}

void DoubleSlider::SetValues(int baseValue, int addValue, int maxValue, bool isPercents, bool animatePrimary,
                             bool animateSecondary) {
    if (baseValueLabel)
        baseValueLabel->SetText(isPercents ? engine::Format(VALUE_PERCENT_FORMAT, baseValue) : engine::ToString(baseValue));
    if (addValueLabel) {
        // No bonus, or a negative one, clears the label, so "+0" or "+-5" is not shown.
        if (addValue <= 0)
            addValueLabel->SetText("");
        else
            addValueLabel->SetText(engine::Format(isPercents ? ADD_VALUE_PERCENT_FORMAT : ADD_VALUE_FORMAT, addValue));
    }
    if (baseSlider) baseSlider->SetMaxValue(maxValue);
    if (addSlider) addSlider->SetMaxValue(maxValue);
    Set(baseSlider.get(), baseValue, animatePrimary);
    // Base 40 with bonus 15 puts the base bar at 40 and this one at 55; with no bonus both stand
    // at 40 and nothing sticks out.
    Set(addSlider.get(), addValue > 0 ? baseValue + addValue : baseValue, animateSecondary);
}
