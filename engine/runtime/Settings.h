#pragma once
// The player's key-value preferences (sound on, last level, cached texts). Values live in memory
// and go to one JSON file by an atomic write: on Save(), at the end of every frame in which something
// changed (the Player calls SaveIfDirty) and on quit (the Player calls Save).
// Reading a key as another type than it was stored with gives the default.
// A file that is not a settings file is moved aside (AtomicFile::MoveAside) with an error in the log,
// and the store starts empty; a missing file is simply an empty store.
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class SettingsStore {
public:
    // Reads the file at once.
    explicit SettingsStore(std::filesystem::path file);
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    void SetString(std::string_view key, std::string_view value);
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    void SetInt(std::string_view key, int value);
    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetFloat(std::string_view key, float value);
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the file now. False when it could not be written: the error is logged (once while
    // saves keep failing) and the changes stay pending.
    bool Save();
    // Writes only when something changed since the last write; true when nothing had to be done.
    bool SaveIfDirty();
    bool dirty() const;
    const std::filesystem::path& file() const { return file_; }

private:
    using Value = std::variant<std::string, int, float>;

    void Load();
    void Put(std::string_view key, Value value);
    template <typename T>
    T Lookup(std::string_view key, T defaultValue) const;
    bool WriteLocked();

    std::filesystem::path file_;
    mutable std::mutex mutex_;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
    bool failing_ = false;  // the last write failed
};

// The game's store: DataFolder::Get() / "settings.json", opened on first use. Main thread.
class Settings {
public:
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Both do nothing until the store has been used, so a frame loop never opens it by itself.
    static bool Save();
    static bool SaveIfDirty();

    static SettingsStore& store();
    // Saves pending changes and closes the store, so that the next use reads it from the current
    // DataFolder (after DataFolder::Set).
    static void Reopen();
};

}  // namespace engine
