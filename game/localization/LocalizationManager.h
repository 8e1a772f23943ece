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
    std::vector<LocalizationData> languages;  // the languages offered, each with its font
    engine::Event<> LocalisationChanged;      // raised whenever a language is set
    engine::Ref<LocaleScriptableObject> localeFile;

    // The translation in the current language, else the key itself.
    std::string Get(std::string_view key) const;
    // The translation, or the key itself when the key is empty, unknown or untranslated.
    std::string Get(std::string_view key, LocalizationLanguageKey langKey) const;

    LocalizationLanguageKey CurrentLanguage() const { return m_currentLanguage; }
    // A language not in `languages` is ignored; any other raises LocalisationChanged, also the current one.
    void SetCurrentLanguage(LocalizationLanguageKey language);
    const LocalizationData& CurrentLocalizationData() const { return currentLocalizationData_; }
    // The device's language becomes current; every save load starts with it.
    void SetSystemLanguage();

    // The game language for what the device reports.
    static LocalizationLanguageKey GetDefaultUserLanguage();
    static LocalizationLanguageKey LanguageForDevice(engine::SystemLanguage language,
                                                     std::string_view localeCode);
    // Spanish and Portuguese by their precise locale ("es_MX").
    static LocalizationLanguageKey ClarifyLanguage(std::string_view localeCode);

    static void Reflect(engine::TypeBuilder<LocalizationManager>& t);

private:
    LocalizationLanguageKey m_currentLanguage = LocalizationLanguageKey::English;
    LocalizationData currentLocalizationData_;
};
