#pragma once
// Comma-separated text as records of fields. Carriage returns are dropped everywhere;
// a double quote starts quoted text (also mid-field) in which commas and line breaks
// are kept and "" is one quote. The last record counts only when its last field is
// not empty, so a final line break adds no record; an empty line is one empty field.
// A quote that is never closed is an error: the records before the one it opens are kept.
#include <string>
#include <string_view>
#include <vector>

class CsvReader {
public:
    using Record = std::vector<std::string>;

    // With an unclosed quote, *error (when given) names its line, counted from 1.
    static std::vector<Record> Parse(std::string_view text, std::string* error = nullptr);
};
