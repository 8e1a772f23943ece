#pragma once
// Readable, stable names for parameterised test cases, made from the case's own fields: each
// field printed as gtest prints it and joined by '_', every character a test name may not hold
// made '_'. Use it in INSTANTIATE_TEST_SUITE_P's name generator:
//   [](const auto& info) { return testing_support::CaseName(info.param.text, info.param.width); }
#include <gtest/gtest.h>

#include <string>

namespace testing_support {

// Letters and digits kept, runs of anything else one '_', none at either end.
std::string PlainName(const std::string& text);

template <class... T>
std::string CaseName(const T&... fields) {
    std::string joined;
    ((joined += ::testing::PrintToString(fields) + "_"), ...);
    return PlainName(joined);
}

}  // namespace testing_support
