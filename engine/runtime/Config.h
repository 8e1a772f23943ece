#pragma once
// Config: the deployment settings of the game (service addresses, keys, links),
// read from config.json in the data folder and overridden on the command line
// with --set key=value. Code names a setting and its default; never the value.
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Config {
public:
    // Reads <folder>/config.json (a flat JSON object); a missing file is fine,
    // a damaged one is reported and ignored.
    static void LoadFile(const std::filesystem::path& file);
    // "key=value"; false for text without '='.
    static bool SetFromArgument(std::string_view argument);
    static void Set(std::string key, std::string value);

    static std::optional<std::string> Find(std::string_view key);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static double GetNumber(std::string_view key, double defaultValue);
    static bool GetBool(std::string_view key, bool defaultValue);
    static void Clear();

    // Keys set that are not among `known` (a typo is otherwise ignored without a word).
    static std::vector<std::string> UnknownKeys(std::span<const std::string_view> known);
    // Logs a warning for each unknown key, naming a close known key and every known key.
    static void WarnUnknownKeys(std::span<const std::string_view> known);

private:
    static std::map<std::string, std::string, std::less<>>& values();
};

}  // namespace engine
