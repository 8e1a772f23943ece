#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/DataFolder.h"
#include "tests/support/TempFolder.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    engine::Application::isBatchMode = true;
    // Nothing a test saves may land in the player's own data folder.
    auto data = std::filesystem::temp_directory_path() / ("knife-tests-" + std::to_string(::getpid()));
    engine::DataFolder::Set(data);
    testing_support::SetProcessDataFolder(data);
    // Tests read the log through CaptureLogSink; the console stays quiet unless something fails badly.
    engine::Log::SetConsoleMinimumLevel(engine::LogLevel::Error);
    int result = RUN_ALL_TESTS();
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    return result;
}
