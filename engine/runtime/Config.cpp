/*
 * Holds settings as text in one process-wide map, filled from a JSON file and from key=value
 * arguments. The typed getters convert on each read and fall back to the caller's default. Each
 * source writes through Set, where the last write wins, so the file must be loaded before the
 * command line is applied for arguments to override it.
 */
#include "engine/runtime/Config.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace engine {

std::map<std::string, std::string, std::less<>>& Config::values() {
    static std::map<std::string, std::string, std::less<>> v;
    return v;
}

void Config::LoadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, bad text comes back as a discarded value, which the next check
    // reports; settings made earlier stay as they were.
    Json json = Json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::Error("Config: " + file.string() + " is not a JSON object; its settings are ignored");
        return;
    }
    for (auto it = json.begin(); it != json.end(); ++it) {
        const Json& v = it.value();
        if (v.is_string()) Set(it.key(), v.get<std::string>());
        else if (v.is_primitive() && !v.is_null()) Set(it.key(), v.dump());
        else Log::Warning("Config: " + file.string() + ": '" + it.key() + "' is not a plain value; ignored");
    }
}

bool Config::SetFromArgument(std::string_view argument) {
    size_t eq = argument.find('=');
    if (eq == std::string_view::npos || eq == 0) return false;
    // Splits at the first '=' only, so "a=b=c" sets a to "b=c", and "a=" stores an empty value.
    Set(std::string(argument.substr(0, eq)), std::string(argument.substr(eq + 1)));
    return true;
}

void Config::Set(std::string key, std::string value) { values()[std::move(key)] = std::move(value); }

std::optional<std::string> Config::Find(std::string_view key) {
    // The map's transparent comparator lets a string_view be looked up without building a string.
    auto it = values().find(key);
    if (it == values().end()) return std::nullopt;
    return it->second;
}

std::string Config::GetString(std::string_view key, std::string_view defaultValue) {
    auto v = Find(key);
    return v ? *v : std::string(defaultValue);
}

double Config::GetNumber(std::string_view key, double defaultValue) {
    auto v = Find(key);
    if (!v) return defaultValue;
    char* end = nullptr;
    double d = std::strtod(v->c_str(), &end);
    // The whole text must be a number: empty text stops strtod at its start, and "12px" leaves
    // "px" behind.
    if (end == v->c_str() || *end) {
        Log::Warning("Config: '" + std::string(key) + "' is not a number; using the default");
        return defaultValue;
    }
    return d;
}

bool Config::GetBool(std::string_view key, bool defaultValue) {
    auto v = Find(key);
    if (!v) return defaultValue;
    if (*v == "true" || *v == "1" || *v == "yes") return true;
    if (*v == "false" || *v == "0" || *v == "no") return false;
    // Matching is case-sensitive, so "TRUE" ends here and gives the default.
    return defaultValue;
}

void Config::Clear() { values().clear(); }

std::vector<std::string> Config::UnknownKeys(std::span<const std::string_view> known) {
    std::vector<std::string> unknown;
    for (const auto& [key, value] : values()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) unknown.push_back(key);
    }
    return unknown;
}

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // Passing both end iterators makes texts of different length unequal; unsigned char keeps
    // tolower's argument in its valid range.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

}  // namespace

void Config::WarnUnknownKeys(std::span<const std::string_view> known) {
    const std::vector<std::string> unknown = UnknownKeys(known);
    if (unknown.empty()) return;
    std::string list;
    for (std::string_view key : known) list += (list.empty() ? "" : ", ") + std::string(key);
    for (const std::string& key : unknown) {
        // Exact matches were filtered out already, so a hit here differs in letter case alone,
        // such as "volume" for "Volume".
        auto close = std::find_if(known.begin(), known.end(), [&](std::string_view k) { return SameIgnoringCase(k, key); });
        std::string hint = close == known.end() ? "" : " (did you mean '" + std::string(*close) + "'?)";
        Log::Warning("Config: unknown setting '" + key + "'" + hint + "; it is ignored. Known settings: " + list);
    }
}

}  // namespace engine
