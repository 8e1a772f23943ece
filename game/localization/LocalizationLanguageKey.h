#pragma once
// The languages of the game; also the column order of the translation table.
#include <cstdint>

enum class LocalizationLanguageKey : int32_t {
    English = 0,
    Russian = 1,
    ChineseSimplified = 2,
    ChineseTraditional = 3,
    German = 4,
    Japanese = 5,
    Korean = 6,
    French = 7,
    PortugueseBrazilian = 8,
    Spanish = 9,
    SpanishLatin = 10,
    Turkish = 11,
};
