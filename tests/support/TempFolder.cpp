/*
 * Keeps the data folder path shared by the whole process and turns the running test's name into a
 * folder label.
 */
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cctype>

namespace testing_support {

namespace {

std::filesystem::path& ProcessFolder() {
    static std::filesystem::path folder;
    return folder;
}

std::string Plain(std::string text) {
    for (char& c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') c = '_';
    return text;
}

}  // namespace

std::string RunningTestLabel() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The joining dot is replaced too: suite "Save" and test "Loads/0" give "Save_Loads_0".
    return test ? Plain(std::string(test->test_suite_name()) + "." + test->name()) : std::string();
}

const std::filesystem::path& ProcessDataFolder() {
    return ProcessFolder();
}

void SetProcessDataFolder(const std::filesystem::path& folder) {
    ProcessFolder() = folder;
}

}  // namespace testing_support
