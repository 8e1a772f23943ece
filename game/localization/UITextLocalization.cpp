/*
 * Rebuilds the label from its key, arguments and current language each time Localize runs, whether
 * a new key, new arguments, an enabling or a language change led there. Translate supplies the
 * text, and Localize then applies case and font.
 */
#include "game/localization/UITextLocalization.h"

#include "engine/core/Log.h"
#include "engine/runtime/GameObject.h"
#include "game/localization/TextFormatting.h"

void UITextLocalization::Reflect(engine::TypeBuilder<UITextLocalization>& t) {
    t.Base<LocalizationComponent>()
        .Field("toUpperCase", &UITextLocalization::toUpperCase)
        .Field("useArgs", &UITextLocalization::useArgs)
        .Field("stringArgs", &UITextLocalization::stringArgs)
        .Method("Localize", &UITextLocalization::Localize);
}

REFLECT_TYPE(UITextLocalization);

engine::Text* UITextLocalization::label() {
    if (!m_text) m_text = GetComponent<engine::Text>();
    return m_text.get();
}

void UITextLocalization::SetFormatArgs(std::vector<engine::FormatArg> formatArgs) {
    // Kept because each later language change formats the new translation with them again.
    args = TextFormatting::Owned(std::move(formatArgs));
    Localize();
}

void UITextLocalization::Localize() {
    // Comes first because it injects the manager that Translate and the font step read.
    LocalizationComponent::Localize();
    engine::Text* text = label();
    if (!text) return;
    std::string translated = Translate();
    // Runs after formatting, so the inserted arguments are upper-cased too.
    if (toUpperCase) translated = TextFormatting::ToUpperOutsideTags(translated);
    text->SetText(std::move(translated));
    if (!localizationManager) return;
    engine::Font* font = localizationManager->CurrentLocalizationData().font.get();
    if (font && text->font() != font) text->SetFont(font);
}

std::string UITextLocalization::Translate() {
    // Relies on Localize having found a label, since an empty key takes the label's own text
    // instead.
    if (!localizationManager) return key.empty() ? label()->text() : key;
    if (key.empty()) return localizationManager->Get(label()->text());
    if (useArgs) {
        std::vector<engine::FormatArg> fromData;
        // Read anew on each call, so edits to stringArgs show at the next Localize and replace
        // arguments set in code.
        for (const auto& s : stringArgs) fromData.push_back(engine::FormatArg::Owned(s));
        args = std::move(fromData);
    }
    std::string text = localizationManager->Get(key);
    if (!args) return text;
    return TextFormatting::FormatOrKeep(text, *args);
}
