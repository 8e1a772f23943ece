#pragma once
// Runs the knife-game binary for tests, in a temporary folder of its own that goes afterwards.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/TempFolder.h"

namespace testing_support {

struct GameRunResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

class GameRunTest : public ::testing::Test {
protected:
    // `environment` goes before the binary ("env -u DISPLAY"); `arguments` after it.
    GameRunResult RunGame(const std::string& arguments, const std::string& environment = "") const {
        const std::string command = environment + " " + KNIFE_GAME_PATH + " " + arguments + " 2>&1";
        GameRunResult result;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) return result;
        std::array<char, 4096> buffer{};
        while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) result.output.append(buffer.data(), n);
        const int status = ::pclose(pipe);
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return result;
    }

    std::string DataDirArgument() const { return "--data-dir " + (folder_ / "data").string(); }
    const std::filesystem::path& folder() const { return folder_.path(); }

private:
    TempFolder folder_{"knife-game-run"};
};

}  // namespace testing_support
