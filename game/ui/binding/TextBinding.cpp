/*
 * Routes a bound value into the label found on the same object: text is shown, an empty value
 * clears the label, and another type is logged while the old text stays.
 */
#include "game/ui/binding/TextBinding.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/runtime/GameObject.h"

REFLECT_TYPE(TextBinding);

void TextBinding::Awake() {
    text = GetComponent<engine::Text>();
}

void TextBinding::Handle(const std::any& value) {
    // Without a label the value is dropped before its type is checked, so nothing is logged.
    if (!text) return;
    if (!value.has_value()) {
        text->SetText("");
    } else if (const auto* s = std::any_cast<std::string>(&value)) {
        text->SetText(*s);
    } else {
        engine::Log::Error("TextBinding '" + gameObject()->name() + "': the bound value '" + path +
                           "' is not text");
    }
}
