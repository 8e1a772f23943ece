#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/DataFolder.h"
#include "tests/support/TempFolder.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    engine::Application::isBatchMode = true;
    // Nothing a test saves may land in the player's own data folder.
    const testing_support::TempFolder data{"knife-tests"};
    engine::DataFolder::Set(data.path());
    testing_support::SetProcessDataFolder(data.path());
    testing_support::TempFolderLabelSource() = &testing_support::RunningTestLabel;
    // Tests read the log through CaptureLogSink; the console stays quiet unless something fails badly.
    engine::Log::SetConsoleMinimumLevel(engine::LogLevel::Error);
    return RUN_ALL_TESTS();
}
