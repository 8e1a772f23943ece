#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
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

TempFolder::TempFolder(const std::string& prefix) {
    static std::atomic<int> counter{0};
    std::string name = prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    if (const auto* test = ::testing::UnitTest::GetInstance()->current_test_info())
        name += "-" + Plain(std::string(test->test_suite_name()) + "." + test->name());
    path_ = std::filesystem::temp_directory_path() / name;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
    std::filesystem::create_directories(path_, ec);
}

TempFolder::~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

const std::filesystem::path& ProcessDataFolder() {
    return ProcessFolder();
}

void SetProcessDataFolder(const std::filesystem::path& folder) {
    ProcessFolder() = folder;
}

}  // namespace testing_support
