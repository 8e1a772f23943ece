/*
 * Turns the save records into JSON text and back, and copies the members that the local and the
 * cloud record share. Writing hands a whole record to the JSON utility, while reading goes through
 * ReadMembers, which takes one reflected member at a time so that a damaged one does not cost the
 * player the others. The settings text is the exception, read as a whole or not at all. No state
 * is kept between calls.
 */
#include "game/save/SaveData.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/runtime/JsonUtility.h"

void SettingsSaveData::Reflect(engine::TypeBuilder<SettingsSaveData>& t) {
    t.Field("muteS", &SettingsSaveData::muteS).Field("muteM", &SettingsSaveData::muteM).Field("lang", &SettingsSaveData::lang);
}

// A single conversion failure rejects the whole text, so a caller never gets half-read settings.
std::optional<SettingsSaveData> SettingsSaveData::FromString(std::string_view text) {
    std::optional<engine::Json> j = engine::JsonUtility::Parse(text);
    if (!j || !j->is_object()) return std::nullopt;
    SettingsSaveData s;
    if (!engine::JsonUtility::FromJsonValue(*j, s)) return std::nullopt;
    return s;
}

std::string SettingsSaveData::ToString() const { return engine::JsonUtility::ToJson(*this); }

// These names are the keys looked up in stored text. After a rename, older saves read as if the
// member were missing and it keeps its default.
void SaveData::Reflect(engine::TypeBuilder<SaveData>& t) {
    t.Field("levels", &SaveData::levels)
        .Field("knives", &SaveData::knives)
        .Field("store", &SaveData::store)
        .Field("gacha", &SaveData::gacha)
        .Field("applicationController", &SaveData::applicationController)
        .Field("resources", &SaveData::resources)
        .Field("settings", &SaveData::settings)
        .Field("tutorial", &SaveData::tutorial)
        .Field("stats", &SaveData::stats)
        .Field("time", &SaveData::time)
        .Field("version", &SaveData::version);
}

void CloudSaveData::Reflect(engine::TypeBuilder<CloudSaveData>& t) {
    t.Field("levels", &CloudSaveData::levels)
        .Field("knives", &CloudSaveData::knives)
        .Field("store", &CloudSaveData::store)
        .Field("resources", &CloudSaveData::resources)
        .Field("tutorial", &CloudSaveData::tutorial)
        .Field("time", &CloudSaveData::time)
        .Field("version", &CloudSaveData::version);
}

namespace {

// Valid JSON such as [1] is refused too, because members are looked up by name. `error` may be
// null and is written only on failure.
std::optional<engine::Json> ParseObject(std::string_view text, std::string* error) {
    std::string why;
    std::optional<engine::Json> j = engine::JsonUtility::Parse(text, &why);
    if (j && !j->is_object()) {
        why = "not a JSON object";
        j.reset();
    }
    if (!j && error) *error = why;
    return j;
}

// Texts and numbers are named by their kind; a record by the first fault inside it.
void LogDamagedMember(const engine::FieldInfo& member, const engine::ReadContext& read) {
    // Call only after a failed read, since the first error is taken without checking that there is
    // one.
    std::string fault;
    if (member.valueType == typeid(std::string))
        fault = "is not a text";
    else if (member.valueType == typeid(double))
        fault = "is not a number";
    else
        fault = "is damaged: " + read.errors().front();
    engine::Log::Error("[PersistanceManager] save member '" + member.name + "' " + fault);
}

// Each member on its own: one that is missing keeps its default (none for a record), one that
// does not fit is logged and read as far as it goes, and the others still read.
template <class Record>
std::optional<Record> ReadMembers(std::string_view text, std::string* error) {
    std::optional<engine::Json> j = ParseObject(text, error);
    if (!j) return std::nullopt;
    Record record;
    engine::TypeOf<Record>().ForEachField(static_cast<void*>(&record),
                                          [&j](const engine::FieldInfo& member, void* value) {
                                              auto it = j->find(member.name);
                                              if (it == j->end()) return;
                                              // A fresh context for each member keeps an error in
                                              // one from marking the next as failed.
                                              engine::ReadContext read;
                                              member.read(value, *it, read);
                                              if (!read.ok()) LogDamagedMember(member, read);
                                          });
    // Reached even if no member could be read: {} gives a default record, not nothing.
    return record;
}

}  // namespace

SaveData::SaveData(const CloudSaveData& cloud)
    : levels(cloud.levels),
      knives(cloud.knives),
      store(cloud.store),
      resources(cloud.resources),
      tutorial(cloud.tutorial),
      time(cloud.time),
      version(cloud.version) {}

// Unlike the constructor above, this keeps the local time and version: with local time 100 and
// cloud time 250, it stays 100. A record absent from the cloud save also clears the local one.
void SaveData::PatchWith(const CloudSaveData* cloud) {
    if (!cloud) return;
    levels = cloud->levels;
    knives = cloud->knives;
    resources = cloud->resources;
    store = cloud->store;
    tutorial = cloud->tutorial;
}

engine::Json SaveData::ToJsonValue() const {
    return engine::JsonUtility::ToJsonValue(*this);
}

std::string SaveData::ToJson() const { return ToJsonValue().dump(); }

std::optional<SaveData> SaveData::FromJson(std::string_view text, std::string* error) {
    return ReadMembers<SaveData>(text, error);
}

// A null save leaves the defaults: no records, empty texts and time 0.
CloudSaveData::CloudSaveData(const SaveData* save) {
    if (!save) return;
    levels = save->levels;
    knives = save->knives;
    store = save->store;
    resources = save->resources;
    tutorial = save->tutorial;
    time = save->time;
    version = save->version;
}

engine::Json CloudSaveData::ToJsonValue() const {
    return engine::JsonUtility::ToJsonValue(*this);
}

std::string CloudSaveData::ToString() const { return ToJsonValue().dump(); }

std::optional<CloudSaveData> CloudSaveData::FromString(std::string_view text, std::string* error) {
    return ReadMembers<CloudSaveData>(text, error);
}

// Dropping the fraction turns 100.9 into 100, so two saves within one second can carry equal
// times.
double SaveClockNow() { return std::trunc(engine::Clock::TotalSecondsSince2020()); }
