#pragma once
// The translation table: one row per key, one value per language (column order of
// LocalizationLanguageKey). Built from a comma-separated file whose first line is a header.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/runtime/ScriptableObject.h"

struct LocalisationKeyValues {
    std::string key;
    std::vector<std::string> values;  // index: LocalizationLanguageKey

    static void Reflect(engine::TypeBuilder<LocalisationKeyValues>& t) {
        t.Field("key", &LocalisationKeyValues::key).Field("values", &LocalisationKeyValues::values);
    }
};

class LocaleScriptableObject : public engine::ScriptableObject {
public:
    std::string csvFile;  // the table's CSV file, a path under the assets folder
    std::vector<LocalisationKeyValues> locales;

    // The first row whose key matches ignoring case and that has a value for lang; without one,
    // for a language of the table, the default language's value of the first matching row.
    bool TryGetValue(std::string_view key, int lang, std::string& value) const;
    // The languages of the table: those of the header, or the most values of any row.
    size_t LanguageCount() const;
    // Rebuilds locales from the file csvFile names; an unreadable file leaves an empty table.
    void Parse();
    // Rebuilds locales from CSV text: the first record is the header and is skipped. A quote never
    // closed is logged naming `source` and its line, and the rows before it stay.
    void ParseText(std::string_view csv, std::string_view source = "the table");

    // Builds the table from csvFile when the asset stores none.
    void OnLoaded() override;

    static void Reflect(engine::TypeBuilder<LocaleScriptableObject>& t);

private:
    size_t headerLanguages = 0;  // columns after the key in the parsed header
};
