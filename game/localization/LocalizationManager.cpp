/*
 * Maps a device locale or a requested language to an offered one and reads texts from that
 * language's table column. SetSystemLanguage asks the device, falls back when the answer is not
 * offered and ends in SetCurrentLanguage, where the language and its font data change together.
 * Both are stored before LocalisationChanged is raised, so a handler that calls Get or
 * CurrentLocalizationData already sees the new language.
 */
#include "game/localization/LocalizationManager.h"

#include <algorithm>
#include <array>

#include "game/core/DIContainer.h"

using engine::SystemLanguage;
using Key = LocalizationLanguageKey;

namespace {

constexpr std::array<std::string_view, 19> kLatinAmericanSpanish = {
    "es_AR", "es_BO", "es_CL", "es_CO", "es_CR", "es_CU", "es_DO", "es_EC", "es_GT", "es_HN",
    "es_MX", "es_NI", "es_PA", "es_PE", "es_PR", "es_PY", "es_US", "es_UY", "es_VE"};

}  // namespace

void LocalizationManager::Reflect(engine::TypeBuilder<LocalizationManager>& t) {
    t.Base<engine::Behaviour>()
        .Field("languages", &LocalizationManager::languages)
        .Field("localeFile", &LocalizationManager::localeFile);
}

REFLECT_TYPE(LocalizationManager);
DI_SERVICE(LocalizationManager);

std::string LocalizationManager::Get(std::string_view key) const {
    return Get(key, m_currentLanguage);
}

std::string LocalizationManager::Get(std::string_view key, LocalizationLanguageKey langKey) const {
    if (key.empty() || !localeFile) return std::string(key);
    std::string value;
    // The enum value is the column index, so German reads column 4. A cell that exists but is
    // empty counts as missing.
    if (localeFile->TryGetValue(key, static_cast<int>(langKey), value) && !value.empty()) return value;
    // A language the table does not know, or a cell left empty, reads as the default language.
    if (langKey != DEFAULT_LANGUAGE &&
        localeFile->TryGetValue(key, static_cast<int>(DEFAULT_LANGUAGE), value) && !value.empty())
        return value;
    return std::string(key);
}

void LocalizationManager::SetCurrentLanguage(LocalizationLanguageKey language) {
    auto entry = std::find_if(languages.begin(), languages.end(),
                              [&](const LocalizationData& d) { return d.language == language; });
    // The former language stays and no event is raised, so labels keep their texts.
    if (entry == languages.end()) return;
    m_currentLanguage = language;
    // A copy, so a later change to the list shows here only after the language is set again.
    currentLocalizationData_ = *entry;
    LocalisationChanged.Raise();
}

void LocalizationManager::SetSystemLanguage() {
    SetCurrentLanguage(OfferedOrDefault(GetDefaultUserLanguage()));
}

bool LocalizationManager::IsOffered(LocalizationLanguageKey language) const {
    return std::any_of(languages.begin(), languages.end(),
                       [&](const LocalizationData& d) { return d.language == language; });
}

LocalizationLanguageKey LocalizationManager::OfferedOrDefault(LocalizationLanguageKey language) const {
    if (IsOffered(language)) return language;
    // With only German and French offered, a Turkish device gets whichever is listed first. An
    // empty list yields the default, which SetCurrentLanguage then ignores for lack of an entry.
    if (IsOffered(DEFAULT_LANGUAGE) || languages.empty()) return DEFAULT_LANGUAGE;
    return languages.front().language;
}

LocalizationLanguageKey LocalizationManager::GetDefaultUserLanguage() {
    engine::DeviceLocale device = engine::Device::locale();
    return LanguageForDevice(device.language, device.code);
}

LocalizationLanguageKey LocalizationManager::LanguageForDevice(SystemLanguage language,
                                                               std::string_view localeCode) {
    switch (language) {
        case SystemLanguage::French:
            return Key::French;
        case SystemLanguage::German:
            return Key::German;
        case SystemLanguage::Japanese:
            return Key::Japanese;
        case SystemLanguage::Korean:
            return Key::Korean;
        case SystemLanguage::Russian:
            return Key::Russian;
        case SystemLanguage::Turkish:
            return Key::Turkish;
        case SystemLanguage::ChineseSimplified:
            return Key::ChineseSimplified;
        case SystemLanguage::ChineseTraditional:
            return Key::ChineseTraditional;
        // The language alone does not tell the regional variants apart, so the locale code
        // decides.
        case SystemLanguage::Portuguese:
        case SystemLanguage::Spanish:
            return ClarifyLanguage(localeCode);
        default:
            return Key::English;
    }
}

// Codes are compared whole and case-sensitively: "es_MX" gives SpanishLatin, "pt_PT" gives
// PortugueseBrazilian, and a code found in none of the tests gives English.
LocalizationLanguageKey LocalizationManager::ClarifyLanguage(std::string_view localeCode) {
    if (localeCode == "es_ES") return Key::Spanish;
    if (localeCode == "pt_BR" || localeCode == "pt_PT") return Key::PortugueseBrazilian;
    if (std::find(kLatinAmericanSpanish.begin(), kLatinAmericanSpanish.end(), localeCode) !=
        kLatinAmericanSpanish.end())
        return Key::SpanishLatin;
    return Key::English;
}
