#include "game/ui/bars/OutOfSlider.h"

#include "engine/core/Format.h"
#include "engine/core/Mathf.h"

void OutOfSlider::Reflect(engine::TypeBuilder<OutOfSlider>& t) {
    t.Field("slider", &OutOfSlider::slider).Field("label", &OutOfSlider::label);
}
REFLECT_TYPE(OutOfSlider);

void OutOfSlider::SetValues(int outValue, int ofValue) {
    if (label) label->SetText(engine::Format(FORMAT, outValue, ofValue));
    if (!slider) return;
    // Out of nothing, the quotient is not a number: show empty for nothing counted, else full.
    float fill = ofValue != 0 ? static_cast<float>(outValue) / static_cast<float>(ofValue) : (outValue > 0 ? 1.0f : 0.0f);
    slider->SetValue(engine::Mathf::Clamp01(fill));
}
