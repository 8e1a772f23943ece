/*
 * Builds one rich-text string for a single label, so value and bonus share a line while the bonus
 * keeps its own colour and size. The formats in the header take the value, the bonus, its size and
 * its colour, in that order.
 */
#include "game/ui/bars/ProgressValueBar.h"

#include <cstdio>

#include "engine/core/Format.h"

namespace {

// RRGGBBAA, as colour tags read it.
std::string HexRGBA(engine::Color c) {
    engine::Color32 b(c);
    // Two hex digits for each of four channels, plus the terminating zero.
    char hex[9];
    std::snprintf(hex, sizeof hex, "%02X%02X%02X%02X", b.r, b.g, b.b, b.a);
    return hex;
}

}  // namespace

void ProgressValueBar::Reflect(engine::TypeBuilder<ProgressValueBar>& t) {
    t.Field("baseValueLabel", &ProgressValueBar::baseValueLabel)
        .Field("secondaryValueColor", &ProgressValueBar::secondaryValueColor)
        .Field("secondaryValueScale", &ProgressValueBar::secondaryValueScale);
}
REFLECT_TYPE(ProgressValueBar);

void ProgressValueBar::SetValues(float baseValue, float addValue, bool isPercents, bool /*animate*/) {
    if (!baseValueLabel) return;
    if (addValue > 0.0f) {
        // A label of font size 40 with a scale of 0.5 gives a bonus of size 20.
        float size = secondaryValueScale * static_cast<float>(baseValueLabel->fontSize());
        baseValueLabel->SetText(engine::Format(isPercents ? ADD_VALUE_PERCENT_FORMAT : ADD_VALUE_FORMAT, baseValue,
                                               addValue, size, HexRGBA(secondaryValueColor)));
    } else {
        baseValueLabel->SetText(isPercents ? engine::Format(VALUE_PERCENT_FORMAT, baseValue) : engine::ToString(baseValue));
    }
}
