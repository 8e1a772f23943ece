/*
 * Builds a legal test name in one pass over the text: "-1_5_" gives "minus1_5", while the '-' in
 * "a-b" becomes '_'.
 */
#include "tests/support/CaseName.h"

#include <cctype>

namespace testing_support {

std::string PlainName(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            out += c;
        } else if (c == '-' && (out.empty() || out.back() == '_')) {
            out += "minus";  // keeps -1 and 1 apart
        } else if (!out.empty() && out.back() != '_') {
            out += '_';
        }
    }
    while (!out.empty() && out.back() == '_') out.pop_back();
    // Text such as "**" leaves nothing to name the case by.
    return out.empty() ? "empty" : out;
}

}  // namespace testing_support
