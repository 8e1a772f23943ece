/*
 * Runs a table of raw strings through EscapeForLog and compares each with the text expected in the
 * log.
 */
#include "engine/core/LogEscape.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

struct EscapeCase {
    std::string text;
    std::string logged;
};

TEST(LogEscapeTest, ControlsSeparatorsAndStrayBytesAreEscapedAndPrintableTextStays) {
    const std::vector<EscapeCase> cases{
        {"plain text: 42 {\"a\":1}", "plain text: 42 {\"a\":1}"},
        {"two\nlines\r\n", "two\\nlines\\r\\n"},
        {"tab\there", "tab\\there"},
        {"back\\slash", "back\\\\slash"},
        {std::string("nul\0end", 7), "nul\\x00end"},
        {"\x1b[31mred\x1b[0m", "\\x1B[31mred\\x1B[0m"},
        {"del\x7f", "del\\x7F"},
        {"Играть ✓ 🎯", "Играть ✓ 🎯"},
        {"c1 \xc2\x9b csi", "c1 \\u009B csi"},
        {"line\xe2\x80\xa8sep", "line\\u2028sep"},
        {"stray \xff\xfe", "stray \\xFF\\xFE"},
        {"cut \xd0", "cut \\xD0"},
        {"overlong \xc0\xaf", "overlong \\xC0\\xAF"},
        {"surrogate \xed\xa0\x80", "surrogate \\xED\\xA0\\x80"},
    };
    for (const auto& c : cases) EXPECT_EQ(EscapeForLog(c.text), c.logged) << c.logged;
}

}  // namespace
}  // namespace engine
