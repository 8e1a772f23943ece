/*
 * Keeps typed key-value settings in memory and mirrors them to one JSON file. The constructor
 * fills the map from the file; after that setters go through Put(), getters through Lookup(), and
 * the file is written only by Save() or SaveIfDirty(). One mutex guards the map and both flags,
 * and dirty_ carries the news of a change to the next write. The static Settings functions forward
 * to one default store, which is opened on first use and closed by Reopen().
 */
#include "engine/runtime/Settings.h"

#include <climits>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/runtime/DataFolder.h"

namespace engine {
namespace {

using nlohmann::json;
using Value = std::variant<std::string, int, float>;
using Values = std::map<std::string, Value, std::less<>>;

// The file is one JSON object: key -> {"t": "s" | "i" | "f", "v": value}. JSON has no NaN or
// infinities, so those floats are written as the strings "NaN", "Infinity" and "-Infinity".

json FloatJson(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // A double holds every float exactly, so the cast back in ReadFloat gives the same value: 0.1f
    // is written as 0.10000000149011612 and read as 0.1f again.
    return static_cast<double>(value);
}

// The JSON library turns a list of pairs that each start with a string into an object. The tag
// keeps the stored type, so that a number comes back as the int or float it was.
json EntryJson(const Value& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return {{"t", "s"}, {"v", *text}};
    if (const auto* number = std::get_if<int>(&value)) return {{"t", "i"}, {"v", *number}};
    return {{"t", "f"}, {"v", FloatJson(std::get<float>(value))}};
}

std::string Serialize(const Values& values) {
    // Made an object explicitly, since a default json is null: an empty store has to be written as
    // {}, which ReadValues accepts.
    json document = json::object();
    for (const auto& [key, value] : values) document[key] = EntryJson(value);
    // Invalid UTF-8 in a stored string is written as U+FFFD rather than failing the whole save.
    return document.dump(-1, ' ', false, json::error_handler_t::replace);
}

bool ReadFloat(const json& v, Value& value) {
    if (v.is_number()) {
        value = static_cast<float>(v.get<double>());
        return true;
    }
    // A value that is neither a number nor a string leaves `text` empty, matches none of the names
    // and is refused.
    const std::string text = v.is_string() ? v.get<std::string>() : std::string();
    if (text == "NaN")
        value = std::nanf("");
    else if (text == "Infinity")
        value = INFINITY;
    else if (text == "-Infinity")
        value = -INFINITY;
    else
        return false;
    return true;
}

bool ReadInt(const json& v, Value& value) {
    // A number written with a fraction, even 3.0, is not an integer to the parser and is refused.
    if (!v.is_number_integer()) return false;
    // Checked before the signed read, where a large unsigned value would wrap:
    // 18446744073709551615 would turn into -1 and pass the range test below.
    if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(INT_MAX)) return false;
    const auto number = v.get<int64_t>();
    if (number < INT_MIN || number > INT_MAX) return false;
    value = static_cast<int>(number);
    return true;
}

bool ReadString(const json& v, Value& value) {
    if (!v.is_string()) return false;
    value = v.get<std::string>();
    return true;
}

bool ReadEntry(const json& entry, Value& value) {
    // The keys are checked first because operator[] on a const json must not be given a missing
    // key.
    if (!entry.is_object() || !entry.contains("t") || !entry.contains("v") || !entry["t"].is_string())
        return false;
    const auto& type = entry["t"].get_ref<const std::string&>();
    if (type == "s") return ReadString(entry["v"], value);
    if (type == "i") return ReadInt(entry["v"], value);
    if (type == "f") return ReadFloat(entry["v"], value);
    return false;
}

// Fills values from the file's text; the reason when it is not a settings file.
std::string ReadValues(const std::string& text, Values& values) {
    // The last argument turns exceptions off; bad text gives a discarded value instead.
    const json document = json::parse(text, nullptr, false);
    if (document.is_discarded()) return "not JSON";
    if (!document.is_object()) return "not a JSON object";
    for (const auto& [key, entry] : document.items()) {
        Value value;
        // One bad entry rejects the whole file. Entries before it are already in `values`, so the
        // caller has to clear them, as Load() does.
        if (!ReadEntry(entry, value)) return "the entry \"" + key + "\" is not a {\"t\", \"v\"} setting";
        values.emplace(key, std::move(value));
    }
    return {};
}

// Moving the file away keeps its contents from being overwritten by the next save, which goes to
// the same path.
void ReportDamaged(const std::filesystem::path& file, const std::string& reason) {
    std::string error;
    const auto aside = AtomicFile::MoveAside(file, &error);
    std::string message = "Settings: " + file.string() + " is damaged (" + reason + ")";
    message += aside ? "; moved it to " + aside->string() : "; could not move it aside: " + error;
    Log::Error(message + "; starting with empty settings");
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file) : file_(std::move(file)) {
    Load();
}

// Runs without the lock because only the constructor calls it, before another thread can have the
// store. Loaded values do not set dirty_, as they match the file.
void SettingsStore::Load() {
    // With an error_code, exists() returns false on trouble rather than throwing, so a path that
    // cannot be examined counts as missing.
    std::error_code code;
    if (!std::filesystem::exists(file_, code)) return;  // a first start: nothing saved yet
    std::string error;
    const auto text = AtomicFile::Read(file_, &error);
    if (!text) {
        Log::Error("Settings: cannot read " + error + "; starting with empty settings");
        return;
    }
    const std::string reason = ReadValues(*text, values_);
    if (reason.empty()) return;
    values_.clear();
    ReportDamaged(file_, reason);
}

// The setters share this path. Comparing variants compares type and value, so replacing int 1 by
// float 1 is a change, while setting int 1 again leaves dirty_ as it was.
void SettingsStore::Put(std::string_view key, Value value) {
    std::lock_guard lock(mutex_);
    // std::less<> lets the map search by string_view; a key string is built only for a new entry.
    const auto found = values_.find(key);
    if (found == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else if (found->second == value) {
        return;  // unchanged: no write needed
    } else {
        found->second = std::move(value);
    }
    dirty_ = true;
}

// T is deduced from the default and must be one of the variant's types. Nothing is converted: a
// stored int 5 read as float gives the default. The result is copied while the lock is held, so
// later changes do not affect it.
template <typename T>
T SettingsStore::Lookup(std::string_view key, T defaultValue) const {
    std::lock_guard lock(mutex_);
    const auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    const T* value = std::get_if<T>(&found->second);
    return value ? *value : defaultValue;
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}
void SettingsStore::SetInt(std::string_view key, int value) {
    Put(key, value);
}
void SettingsStore::SetFloat(std::string_view key, float value) {
    Put(key, value);
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    // The default becomes a std::string so that T is the stored type and not string_view.
    return Lookup(key, std::string(defaultValue));
}
int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    return Lookup(key, defaultValue);
}
float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    return Lookup(key, defaultValue);
}

bool SettingsStore::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end();
}

// Deleting an absent key leaves dirty_ alone, so it causes no write. A real deletion reaches the
// file with the next save.
void SettingsStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    const auto found = values_.find(key);
    if (found == values_.end()) return;
    values_.erase(found);
    dirty_ = true;
}

void SettingsStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

// Unlike SaveIfDirty(), writes even when nothing has changed since the last write.
bool SettingsStore::Save() {
    std::lock_guard lock(mutex_);
    return WriteLocked();
}

bool SettingsStore::SaveIfDirty() {
    std::lock_guard lock(mutex_);
    return !dirty_ || WriteLocked();
}

bool SettingsStore::dirty() const {
    std::lock_guard lock(mutex_);
    return dirty_;
}

// The caller must hold mutex_, which is not recursive, so this must not call the public methods
// that lock it. Holding it through the write keeps other threads from changing the map while it is
// serialized; they wait until the write ends. dirty_ is cleared only on success, so a change that
// could not be written is tried again by the next SaveIfDirty().
bool SettingsStore::WriteLocked() {
    std::string error;
    // The file holds the primary id that opens the player's cloud save.
    if (!AtomicFile::WritePrivate(file_, Serialize(values_), &error)) {
        // SaveIfDirty runs every frame: a full disk is reported once, not sixty times a second.
        if (!failing_) Log::Error("Settings: cannot save: " + error);
        failing_ = true;
        return false;
    }
    // After a run of failures, say three frames with one error logged, the first success logs this
    // once and lets the next failure be reported again.
    if (failing_) Log::Info("Settings: saved " + file_.string() + " again");
    dirty_ = failing_ = false;
    return true;
}

// ---------------------------------------------------------------------------------------------

namespace {

// Holds null until store() fills it, which lets Save() and SaveIfDirty() check for a store without
// opening one.
std::unique_ptr<SettingsStore>& DefaultStore() {
    static std::unique_ptr<SettingsStore> store;
    return store;
}

}  // namespace

// The reference is valid until Reopen(), which destroys the store.
SettingsStore& Settings::store() {
    auto& store = DefaultStore();
    if (!store) store = std::make_unique<SettingsStore>(DataFolder::Get() / "settings.json");
    return *store;
}

void Settings::Reopen() {
    auto& store = DefaultStore();
    // Comes before reset(), which discards the values in memory.
    if (store) store->SaveIfDirty();
    store.reset();
}

void Settings::SetString(std::string_view key, std::string_view value) {
    store().SetString(key, value);
}
std::string Settings::GetString(std::string_view key, std::string_view defaultValue) {
    return store().GetString(key, defaultValue);
}
void Settings::SetInt(std::string_view key, int value) {
    store().SetInt(key, value);
}
int Settings::GetInt(std::string_view key, int defaultValue) {
    return store().GetInt(key, defaultValue);
}
void Settings::SetFloat(std::string_view key, float value) {
    store().SetFloat(key, value);
}
float Settings::GetFloat(std::string_view key, float defaultValue) {
    return store().GetFloat(key, defaultValue);
}
bool Settings::HasKey(std::string_view key) {
    return store().HasKey(key);
}
void Settings::DeleteKey(std::string_view key) {
    store().DeleteKey(key);
}
void Settings::DeleteAll() {
    store().DeleteAll();
}
// Saving a store nobody opened has nothing to write; it must not touch the data folder either.
bool Settings::Save() {
    return !DefaultStore() || DefaultStore()->Save();
}
bool Settings::SaveIfDirty() {
    return !DefaultStore() || DefaultStore()->SaveIfDirty();
}

}  // namespace engine
