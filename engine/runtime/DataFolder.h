#pragma once
// The folder that holds the player's save, settings and analytics files.
#include <filesystem>

namespace engine {

class DataFolder {
public:
    // Chooses the folder (the app's --data-dir); call it before anything is read or saved.
    static void Set(const std::filesystem::path& path);
    // The chosen folder, or Default(); created on first use (a failure is logged once).
    static std::filesystem::path Get();
    // $XDG_DATA_HOME/knife-game, else ~/.local/share/knife-game, else ./knife-game-data.
    static std::filesystem::path Default();
    // Back to Default(); for tests.
    static void Reset();
};

}  // namespace engine
