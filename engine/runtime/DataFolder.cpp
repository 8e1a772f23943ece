/*
 * Keeps one process-wide folder path behind a mutex. Get picks the default if no path is set,
 * tries to create the folder once and returns a copy of the path. Set replaces the path and allows
 * one new attempt.
 */
#include "engine/runtime/DataFolder.h"

#include <cstdlib>
#include <mutex>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

struct DataFolderState {
    std::mutex mutex;
    fs::path path;
    bool created = false;
};

DataFolderState& State() {
    static DataFolderState state;
    return state;
}

fs::path FromEnvironment(const char* name, const char* suffix) {
    const char* value = std::getenv(name);
    // An empty variable counts as unset; otherwise the suffix alone would become a path relative
    // to the working directory.
    if (!value || !*value) return {};
    return fs::path(value) / suffix;
}

}  // namespace

void DataFolder::Set(const fs::path& path) {
    std::lock_guard lock(State().mutex);
    State().path = path;
    State().created = false;
}

void DataFolder::Reset() {
    // The empty path makes the next Get work out Default() again, from the environment as it is
    // then.
    Set({});
}

fs::path DataFolder::Default() {
    fs::path path = FromEnvironment("XDG_DATA_HOME", "knife-game");
    if (path.empty()) path = FromEnvironment("HOME", ".local/share/knife-game");
    return path.empty() ? fs::path("knife-game-data") : path;
}

fs::path DataFolder::Get() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // The mutex is not recursive, so nothing called while it is held may lock it again; Default()
    // takes no lock.
    if (state.path.empty()) state.path = Default();
    if (!state.created) {
        state.created = true;  // tried once: a folder that cannot be made is reported, not retried every save
        std::error_code code;
        fs::create_directories(state.path, code);
        if (code) Log::Error("DataFolder: cannot create " + state.path.string() + ": " + code.message());
    }
    return state.path;
}

}  // namespace engine
