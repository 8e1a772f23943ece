#pragma once
// Holds the current language and its font, picks the language from the device,
// switches it on request and tells every label.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/runtime/Component.h"
#include "engine/services/Device.h"
#include "game/localization/LocaleScriptableObject.h"
#include "game/localization/LocalizationData.h"
#include "game/localization/LocalizationLanguageKey.h"

class LocalizationManager : public engine::Behaviour {
public:
    // The table's first column: what a missing translation or an unknown language shows.
    static constexpr LocalizationLanguageKey DEFAULT_LANGUAGE = LocalizationLanguageKey::English;

    std::vector<LocalizationData> languages;  // the languages offered, each with its font
    engine::Event<> LocalisationChanged;      // raised whenever a language is set
    engine::Ref<LocaleScriptableObject> localeFile;

    // The translation in the current language (see below).
    std::string Get(std::string_view key) const;
    // The translation; for a language the table lacks or an empty cell, the default language's
    // text; the key itself when the key is empty or unknown, or untranslated in both.
    std::string Get(std::string_view key, LocalizationLanguageKey langKey) const;

    LocalizationLanguageKey CurrentLanguage() const { return m_currentLanguage; }
    // A language not in `languages` is ignored; any other raises LocalisationChanged, also the current one.
    void SetCurrentLanguage(LocalizationLanguageKey language);
    const LocalizationData& CurrentLocalizationData() const { return currentLocalizationData_; }
    // The device's language becomes current, or the default language when it is not offered
    // (the first offered one without that); every save load starts with it.
    void SetSystemLanguage();
    bool IsOffered(LocalizationLanguageKey language) const;

    // The game language for what the device reports.
    static LocalizationLanguageKey GetDefaultUserLanguage();
    static LocalizationLanguageKey LanguageForDevice(engine::SystemLanguage language,
                                                     std::string_view localeCode);
    // Spanish and Portuguese by their precise locale ("es_MX").
    static LocalizationLanguageKey ClarifyLanguage(std::string_view localeCode);

    static void Reflect(engine::TypeBuilder<LocalizationManager>& t);

private:
    LocalizationLanguageKey OfferedOrDefault(LocalizationLanguageKey language) const;

    LocalizationLanguageKey m_currentLanguage = LocalizationLanguageKey::English;
    LocalizationData currentLocalizationData_;
};
