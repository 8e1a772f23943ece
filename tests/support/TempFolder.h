#pragma once
// A fresh folder under the system's temporary folder for one test, removed with all it holds when
// the test object goes. Named after the running test (a parameterised name's slash made plain, so
// the folder is one level deep), the process and a counter: tests run side by side never share one.
#include <filesystem>
#include <string>

namespace testing_support {

class TempFolder {
public:
    explicit TempFolder(const std::string& prefix);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The data folder the test programme set up for itself (Main.cpp); a test that moved the data
// folder puts it back here, never on the player's own folder.
const std::filesystem::path& ProcessDataFolder();
void SetProcessDataFolder(const std::filesystem::path& folder);

}  // namespace testing_support
