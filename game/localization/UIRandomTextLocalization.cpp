/*
 * Awake puts the keys through Shffle, then each enabling moves index on and hands the key found
 * there to the label's SetKey.
 */
#include "game/localization/UIRandomTextLocalization.h"

#include "game/core/Extensions.h"

void UIRandomTextLocalization::Reflect(engine::TypeBuilder<UIRandomTextLocalization>& t) {
    t.Base<engine::Behaviour>()
        .Field("textLabel", &UIRandomTextLocalization::textLabel)
        .Field("keys", &UIRandomTextLocalization::keys);
}

REFLECT_TYPE(UIRandomTextLocalization);

void UIRandomTextLocalization::Awake() {
    Extensions::Shffle(keys);
}

void UIRandomTextLocalization::OnEnable() {
    if (!textLabel) return;
    if (keys.empty()) {
        // Nothing to show: an empty label rather than a key outside the list.
        if (engine::Text* label = textLabel->label()) label->SetText("");
        return;
    }
    // The index advances before use, so with several keys the first enabling asks for position 1.
    // The upper bound is the last valid position, which is why an empty list returns earlier.
    index = Extensions::Repeat(index + 1, 0, static_cast<int>(keys.size()) - 1);
    textLabel->SetKey(keys[static_cast<size_t>(index)]);
}
