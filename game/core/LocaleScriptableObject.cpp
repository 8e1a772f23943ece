/*
 * Loads a CSV translation table into rows and answers lookups by key and language index. Loading
 * runs from OnLoaded through Parse to ParseText, which replaces the rows that TryGetValue later
 * scans in order.
 */
#include "game/core/LocaleScriptableObject.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/runtime/Assets.h"
#include "game/core/CsvReader.h"

namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Folds only A to Z; other bytes, such as accented UTF-8 letters, must match exactly.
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

bool LocaleScriptableObject::TryGetValue(std::string_view key, int lang, std::string& value) const {
    value.clear();
    // Must come before the casts to size_t, which would turn a negative index into a huge one.
    if (lang < 0) return false;
    for (const auto& entry : locales) {
        // A row too short for lang is passed over, so a later row with the same key can still
        // answer.
        if (entry.values.size() <= static_cast<size_t>(lang) || !EqualsIgnoreCase(entry.key, key)) continue;
        value = entry.values[static_cast<size_t>(lang)];
        return true;
    }
    return false;
}

void LocaleScriptableObject::ParseText(std::string_view csv) {
    locales.clear();
    auto records = CsvReader::Parse(csv);
    for (size_t i = 1; i < records.size(); ++i) {
        auto& record = records[i];
        LocalisationKeyValues entry;
        entry.key = std::move(record[0]);
        // Column 0 is the key, so language 0 is column 1: "play,Play,Spielen" gives "Spielen" for
        // lang 1.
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
    ParseText(text.str());
}

void LocaleScriptableObject::OnLoaded() {
    // Rows stored in the asset win; the file is then not read.
    if (locales.empty() && !csvFile.empty()) Parse();
}
