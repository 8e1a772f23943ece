#include "game/save/SaveData.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/runtime/JsonUtility.h"

void SettingsSaveData::Reflect(engine::TypeBuilder<SettingsSaveData>& t) {
    t.Field("muteS", &SettingsSaveData::muteS).Field("muteM", &SettingsSaveData::muteM).Field("lang", &SettingsSaveData::lang);
}

std::optional<SettingsSaveData> SettingsSaveData::FromString(std::string_view text) {
    std::optional<engine::Json> j = engine::JsonUtility::Parse(text);
    if (!j || !j->is_object()) return std::nullopt;
    SettingsSaveData s;
    if (!engine::JsonUtility::FromJsonValue(*j, s)) return std::nullopt;
    return s;
}

std::string SettingsSaveData::ToString() const { return engine::JsonUtility::ToJson(*this); }

namespace {

// An absent record is written as its default object.
template <class R>
engine::Json RecordJson(const std::optional<R>& record) {
    return engine::JsonUtility::ToJsonValue(record ? *record : R{});
}

engine::Json DoubleJson(double v) {
    engine::Json j;
    engine::FieldCodec<double>::Write(v, j);
    return j;
}

// A member that is missing reads as absent; one that does not fit is logged and read as far as it goes.
template <class R>
void ReadRecord(const engine::Json& in, const char* member, std::optional<R>& out) {
    auto it = in.find(member);
    if (it == in.end() || it->is_null()) return;
    std::string error;
    R record{};
    if (!engine::JsonUtility::FromJsonValue(*it, record, &error))
        engine::Log::Error(std::string("[PersistanceManager] save member '") + member + "' is damaged: " + error);
    out = std::move(record);
}

void ReadText(const engine::Json& in, const char* member, std::string& out) {
    auto it = in.find(member);
    if (it == in.end()) return;
    engine::ReadContext ctx;
    engine::FieldCodec<std::string>::Read(*it, out, ctx);
    if (!ctx.ok()) engine::Log::Error(std::string("[PersistanceManager] save member '") + member + "' is not a text");
}

void ReadDouble(const engine::Json& in, const char* member, double& out) {
    auto it = in.find(member);
    if (it == in.end()) return;
    engine::ReadContext ctx;
    engine::FieldCodec<double>::Read(*it, out, ctx);
    if (!ctx.ok()) engine::Log::Error(std::string("[PersistanceManager] save member '") + member + "' is not a number");
}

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

}  // namespace

SaveData::SaveData(const CloudSaveData& cloud)
    : levels(cloud.levels),
      knives(cloud.knives),
      store(cloud.store),
      resources(cloud.resources),
      tutorial(cloud.tutorial),
      time(cloud.time),
      version(cloud.version) {}

void SaveData::PatchWith(const CloudSaveData* cloud) {
    if (!cloud) return;
    levels = cloud->levels;
    knives = cloud->knives;
    resources = cloud->resources;
    store = cloud->store;
    tutorial = cloud->tutorial;
}

engine::Json SaveData::ToJsonValue() const {
    engine::Json j = engine::Json::object();
    j["levels"] = RecordJson(levels);
    j["knives"] = RecordJson(knives);
    j["store"] = RecordJson(store);
    j["gacha"] = RecordJson(gacha);
    j["applicationController"] = RecordJson(applicationController);
    j["resources"] = resources;
    j["settings"] = settings;
    j["tutorial"] = tutorial;
    j["stats"] = stats;
    j["time"] = DoubleJson(time);
    j["version"] = version;
    return j;
}

std::string SaveData::ToJson() const { return ToJsonValue().dump(); }

std::optional<SaveData> SaveData::FromJson(std::string_view text, std::string* error) {
    std::optional<engine::Json> j = ParseObject(text, error);
    if (!j) return std::nullopt;
    SaveData s;
    ReadRecord(*j, "levels", s.levels);
    ReadRecord(*j, "knives", s.knives);
    ReadRecord(*j, "store", s.store);
    ReadRecord(*j, "gacha", s.gacha);
    ReadRecord(*j, "applicationController", s.applicationController);
    ReadText(*j, "resources", s.resources);
    ReadText(*j, "settings", s.settings);
    ReadText(*j, "tutorial", s.tutorial);
    ReadText(*j, "stats", s.stats);
    ReadDouble(*j, "time", s.time);
    ReadText(*j, "version", s.version);
    return s;
}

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
    engine::Json j = engine::Json::object();
    j["levels"] = RecordJson(levels);
    j["knives"] = RecordJson(knives);
    j["store"] = RecordJson(store);
    j["resources"] = resources;
    j["tutorial"] = tutorial;
    j["time"] = DoubleJson(time);
    j["version"] = version;
    return j;
}

std::string CloudSaveData::ToString() const { return ToJsonValue().dump(); }

std::optional<CloudSaveData> CloudSaveData::FromString(std::string_view text, std::string* error) {
    std::optional<engine::Json> j = ParseObject(text, error);
    if (!j) return std::nullopt;
    CloudSaveData c;
    ReadRecord(*j, "levels", c.levels);
    ReadRecord(*j, "knives", c.knives);
    ReadRecord(*j, "store", c.store);
    ReadText(*j, "resources", c.resources);
    ReadText(*j, "tutorial", c.tutorial);
    ReadDouble(*j, "time", c.time);
    ReadText(*j, "version", c.version);
    return c;
}

double SaveClockNow() { return std::trunc(engine::Clock::TotalSecondsSince2020()); }
