#pragma once
// A fresh folder under the system's temporary folder for one test, removed with all it holds when
// the object goes. Named after the prefix, the process and a counter, so that tests run side by
// side never share one; in the test programmes also after the running test (Main.cpp), a
// parameterised name's slash made plain so the folder is one level deep.
//
// Header only, so that the benchmarks and fuzz targets, which do not link the test support, use
// the same folder.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <system_error>

namespace testing_support {

// What a folder's name ends with (the running test's name); none unless a programme sets one.
using TempFolderLabel = std::string (*)();
inline TempFolderLabel& TempFolderLabelSource() {
    static TempFolderLabel source = nullptr;
    return source;
}

class TempFolder {
public:
    explicit TempFolder(const std::string& prefix) : path_(FreshPath(prefix)) {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
        std::filesystem::create_directories(path_, ec);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // A path inside the folder; nothing is made.
    std::filesystem::path operator/(const std::filesystem::path& relative) const { return path_ / relative; }

    // Writes `text` to `relative` as it is, making the folders on the way; returns the file's path.
    std::filesystem::path Write(const std::filesystem::path& relative, const std::string& text) const {
        const auto file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    // A shell script the owner may run, as the fake programmes tests hand to the code.
    std::filesystem::path WriteProgram(const std::filesystem::path& relative, const std::string& text) const {
        const auto file = Write(relative, text);
        std::filesystem::permissions(file, std::filesystem::perms::owner_all);
        return file;
    }
    // The whole text of `relative`; empty when it cannot be read.
    std::string Read(const std::filesystem::path& relative) const {
        std::ifstream in(path_ / relative, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Empties the folder and keeps it.
    void Clear() const {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(path_, ec))
            std::filesystem::remove_all(entry.path(), ec);
    }

private:
    static std::filesystem::path FreshPath(const std::string& prefix) {
        static std::atomic<int> counter{0};
        std::string name = prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        if (TempFolderLabelSource()) {
            const std::string label = TempFolderLabelSource()();
            if (!label.empty()) name += "-" + label;
        }
        return std::filesystem::temp_directory_path() / name;
    }

    std::filesystem::path path_;
};

// The running test's suite and name as a folder may hold them (all but letters, digits, '-' and
// '_' made '_'); empty between tests.
std::string RunningTestLabel();

// The data folder the test programme set up for itself (Main.cpp); a test that moved the data
// folder puts it back here, never on the player's own folder.
const std::filesystem::path& ProcessDataFolder();
void SetProcessDataFolder(const std::filesystem::path& folder);

}  // namespace testing_support
