#pragma once
// Text helpers of the translated labels: safe composite formatting and upper case.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Format.h"

class TextFormatting {
public:
    // Whether every placeholder names one of argCount arguments and every brace is paired
    // ("{{" and "}}" are literal braces).
    static bool IsWellFormed(std::string_view pattern, size_t argCount);
    // The pattern formatted with the arguments; the pattern as it stands when a placeholder
    // has no argument or a brace is stray, so a bad translation shows instead of breaking.
    static std::string FormatOrKeep(std::string_view pattern, std::span<const engine::FormatArg> args);
    // Arguments that own their texts, so they can be kept past the call that made them.
    static std::vector<engine::FormatArg> Owned(std::vector<engine::FormatArg> args);
    // Upper case of UTF-8 text: ASCII, Latin-1, Latin Extended-A, Greek and Cyrillic letters.
    static std::string ToUpper(std::string_view text);
    // The same, leaving rich-text tags as written: the text widget reads them in lower case.
    static std::string ToUpperOutsideTags(std::string_view text);
};
