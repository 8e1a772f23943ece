#pragma once
// The whole player state as one record: its JSON is the local save under "Save". A nested
// record that is absent (a save built from the cloud's subset, or a member missing from the
// text) is written as its default object and leaves its service untouched when loaded.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Json.h"
#include "engine/core/Reflection.h"
#include "game/app/ApplicationSaveData.h"
#include "game/progression/data/KnifeSaveData.h"
#include "game/progression/data/LevelSaveData.h"
#include "game/progression/data/RechargableRewardSaveData.h"

// Mute flags and language; stored as a JSON text inside the save.
struct SettingsSaveData {
    bool muteS = false;  // sound effects muted
    bool muteM = false;  // music muted
    int32_t lang = 0;    // a localization language value

    // Nothing for a text that does not parse.
    static std::optional<SettingsSaveData> FromString(std::string_view text);
    std::string ToString() const;

    static void Reflect(engine::TypeBuilder<SettingsSaveData>& t);
};

struct CloudSaveData;

// Members in the order of the JSON text; Reflect lists them once for writing and reading.
struct SaveData {
    std::optional<LevelsStorageSaveData> levels;
    std::optional<KnivesStorageSaveData> knives;
    std::optional<StoreSaveData> store;
    std::optional<GachaManagerSaveData> gacha;
    std::optional<ApplicationSaveData> applicationController;
    std::string resources;  // the wallet's own JSON text
    std::string settings;   // JSON text of SettingsSaveData
    std::string tutorial;   // JSON text of the tutorial's record
    std::string stats;      // JSON text of the statistics record
    double time = 0;        // save clock: whole seconds since 2020-01-01 UTC
    std::string version;    // the application's version when built

    SaveData() = default;
    // The cloud's members; gacha, consent, settings and stats stay empty.
    explicit SaveData(const CloudSaveData& cloud);

    // Takes the cloud's levels, knives, resources, store and tutorial; the rest stays local.
    void PatchWith(const CloudSaveData* cloud);

    engine::Json ToJsonValue() const;
    std::string ToJson() const;
    // Nothing, with the reason in `error`, for a text that is not a save record.
    static std::optional<SaveData> FromJson(std::string_view text, std::string* error = nullptr);

    static void Reflect(engine::TypeBuilder<SaveData>& t);
};

// The part of the save that goes to the cloud; same member names and meanings.
struct CloudSaveData {
    std::optional<LevelsStorageSaveData> levels;
    std::optional<KnivesStorageSaveData> knives;
    std::optional<StoreSaveData> store;
    std::string resources;
    std::string tutorial;
    double time = 0;
    std::string version;

    CloudSaveData() = default;
    explicit CloudSaveData(const SaveData* save);

    // Nothing for a text that does not parse.
    static std::optional<CloudSaveData> FromString(std::string_view text, std::string* error = nullptr);
    std::string ToString() const;
    engine::Json ToJsonValue() const;

    static void Reflect(engine::TypeBuilder<CloudSaveData>& t);
};

// The save clock: whole seconds since 2020-01-01 00:00:00 UTC, truncated toward zero.
double SaveClockNow();
