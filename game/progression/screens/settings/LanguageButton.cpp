/*
 * Fills and styles a row of the language list; the click is left to whoever listens.
 */
#include "game/progression/screens/settings/LanguageButton.h"

REFLECT_TYPE(LanguageButton);

void LanguageButton::Reflect(engine::TypeBuilder<LanguageButton>& t) {
    t.Base<PoolableBehaviour>()
        .Field("label", &LanguageButton::label)
        .Field("back", &LanguageButton::back)
        .Field("activeSprite", &LanguageButton::activeSprite)
        .Field("disabledSprite", &LanguageButton::disabledSprite)
        .Field("button", &LanguageButton::button);
}

PersistentEvent& LanguageButton::Clicked() {
    // The fallback lets LanguageScreen add its listener without checking for an inner button.
    return button ? button->Clicked : noButton_;
}

void LanguageButton::Init(const std::string& text) {
    if (label) label->SetText(text);
}

void LanguageButton::SetActive(bool active) {
    // Stored even when there is no back image, so IsActiveLook follows the last call.
    activeLook_ = active;
    if (back) back->SetSprite(active ? activeSprite.get() : disabledSprite.get());
}
