#include "game/core/ObservableText.h"

REFLECT_TYPE(ObservableText);

void ObservableText::SetText(std::string text) {
    engine::Text::SetText(std::move(text));
    OnChange.Raise();
}
