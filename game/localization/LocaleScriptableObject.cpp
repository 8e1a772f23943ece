/*
 * Loads a CSV table of translations and looks texts up by key and language index. Loading goes
 * from OnLoaded through Parse, which reads the file, to ParseText, which fills locales and the
 * header's language count. Lookups scan the rows in order, so among rows with the same key the
 * earliest usable one wins.
 */
#include "game/localization/LocaleScriptableObject.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/LogEscape.h"
#include "engine/runtime/Assets.h"
#include "game/core/CsvReader.h"
#include "game/localization/LocalizationLanguageKey.h"

namespace {

// Folds only the letters A to Z; other bytes, such as those of accented UTF-8 letters, have to
// match exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

void LocaleScriptableObject::Reflect(engine::TypeBuilder<LocaleScriptableObject>& t) {
    t.Base<engine::ScriptableObject>()
        .Field("csvFile", &LocaleScriptableObject::csvFile)
        .Field("locales", &LocaleScriptableObject::locales);
}

REFLECT_TYPE(LocaleScriptableObject);

// The key must not be a view into value, which is cleared before any row is compared. On failure
// value stays empty.
bool LocaleScriptableObject::TryGetValue(std::string_view key, int lang, std::string& value) const {
    value.clear();
    if (lang < 0) return false;
    const auto index = static_cast<size_t>(lang);
    for (const auto& entry : locales) {
        // A row too short for this language is passed over, so a later row with the same key can
        // still supply the text.
        if (entry.values.size() <= index || !EqualsIgnoreCase(entry.key, key)) continue;
        value = entry.values[index];
        return true;
    }
    // A row written before its translations shows the default language's text.
    if (index >= LanguageCount()) return false;
    // In a table of three languages, a row with one value has nothing for index 2, so this second
    // pass serves it; index 3 has already failed the check above.
    for (const auto& entry : locales) {
        if (entry.values.empty() || !EqualsIgnoreCase(entry.key, key)) continue;
        value = entry.values[static_cast<size_t>(LocalizationLanguageKey::English)];
        return true;
    }
    return false;
}

size_t LocaleScriptableObject::LanguageCount() const {
    // The header count is not a reflected field, so for rows stored in the asset the longest row
    // gives the count.
    size_t count = headerLanguages;
    for (const auto& entry : locales) count = std::max(count, entry.values.size());
    return count;
}

void LocaleScriptableObject::ParseText(std::string_view csv, std::string_view source) {
    locales.clear();
    std::string error;
    auto records = CsvReader::Parse(csv, &error);
    // The first header column belongs to the key, so "key,a,b" gives 2. The empty checks keep
    // size() - 1 from wrapping round to a huge number.
    headerLanguages = records.empty() || records[0].empty() ? 0 : records[0].size() - 1;
    if (!error.empty())
        engine::Log::Error("LocaleScriptableObject '" + name() + "': " + std::string(source) + ": " +
                           engine::EscapeForLog(error));
    for (size_t i = 1; i < records.size(); ++i) {
        auto& record = records[i];
        LocalisationKeyValues entry;
        entry.key = std::move(record[0]);
        entry.values.assign(std::make_move_iterator(record.begin() + 1),
                            std::make_move_iterator(record.end()));
        locales.push_back(std::move(entry));
    }
}

void LocaleScriptableObject::Parse() {
    std::ifstream in(engine::Assets::root() / csvFile, std::ios::binary);
    if (!in) {
        engine::Log::Error("LocaleScriptableObject '" + name() + "': cannot read the table '" + csvFile +
                           "'");
        locales.clear();
        return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    ParseText(text.str(), (engine::Assets::root() / csvFile).string());
}

void LocaleScriptableObject::OnLoaded() {
    // Stored rows take precedence, so an edit to the CSV file does not show here while the asset
    // holds rows of its own.
    if (locales.empty() && !csvFile.empty()) Parse();
}
