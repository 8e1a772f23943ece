#pragma once
// A label of a value with an optional bonus in a smaller, tinted "+" (the character
// screen's parameters).
#include "engine/core/Color.h"
#include "engine/runtime/Component.h"
#include "engine/ui/Text.h"

class ProgressValueBar : public engine::Behaviour {
public:
    static constexpr const char* VALUE_PERCENT_FORMAT = "{0:0.#}%";
    static constexpr const char* ADD_VALUE_FORMAT = "{0:0.#}<color=#{3}><size={2}> +{1:0.#}</size></color>";
    static constexpr const char* ADD_VALUE_PERCENT_FORMAT = "{0:0.#}%<color=#{3}><size={2}> +{1:0.#}</size></color>";

    engine::Ref<engine::Text> baseValueLabel;
    engine::Color secondaryValueColor = engine::Color::white();
    float secondaryValueScale = 1.0f;  // the bonus's size, as a share of the label's

    // animate plays no part.
    void SetValues(float baseValue, float addValue, bool isPercents, bool animate);

    static void Reflect(engine::TypeBuilder<ProgressValueBar>& t);
};
