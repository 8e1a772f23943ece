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

    // The first row whose key matches ignoring case and that has a value for lang.
    bool TryGetValue(std::string_view key, int lang, std::string& value) const;
    // Rebuilds locales from the file csvFile names; an unreadable file leaves an empty table.
    void Parse();
    // Rebuilds locales from CSV text: the first record is the header and is skipped.
    void ParseText(std::string_view csv);

    // Builds the table from csvFile when the asset stores none.
    void OnLoaded() override;

    static void Reflect(engine::TypeBuilder<LocaleScriptableObject>& t);
};
