#include <gtest/gtest.h>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read the log through CaptureLogSink; the console stays quiet unless something fails badly.
    engine::Log::SetConsoleMinimumLevel(engine::LogLevel::Error);
    return RUN_ALL_TESTS();
}
