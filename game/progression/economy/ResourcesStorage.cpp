/*
 * Holds the wallet as an optional map of counts and reports its changes as events. Earnings go
 * from AddRange through Add into Set, which caps the count and raises CountChanged; spending
 * writes the map itself after its own check. Spending a list merges entries of one type first, so
 * a price cannot pass piece by piece. Save turns the map into JSON text, and Load reads it back or
 * falls to the default counts when the text is unusable. Set-up registers both with the
 * persistence manager and subscribes to its grants.
 */
#include "game/progression/economy/ResourcesStorage.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/LogEscape.h"
#include "engine/runtime/JsonUtility.h"
#include "engine/runtime/Settings.h"
#include "game/core/DIContainer.h"
#include "game/save/PersistanceManager.h"

REFLECT_TYPE(ResourcesStorage);

void ResourcesStorage::Reflect(engine::TypeBuilder<ResourcesStorage>& t) {
    t.Base<engine::ScriptableObject>().Interface<IDIContainerCallbackReceiver>().Field(
        "resourcesData", &ResourcesStorage::resourcesData);
}

const ResourceData* ResourcesStorage::GetResourceData(ResourceType type) const {
    for (const auto& d : resourcesData)
        if (d.type == type) return &d;
    return nullptr;
}

int ResourcesStorage::GetCount(ResourceType type) const { return resources_ ? resources_->Get(type) : 0; }

bool ResourcesStorage::HaveEnough(ResourceType type, int count) const { return GetCount(type) >= count; }

bool ResourcesStorage::HaveEnough(std::span<const ResourceValue> list, bool stack) const {
    if (!stack) {
        for (const auto& v : list)
            if (!HaveEnough(v)) return false;
        return true;
    }
    // With 100 held and two entries of 60 for one type, each passes alone, but merged they ask 120
    // and fail.
    std::vector<ResourceValue> merged = ResourceValue::Stack(list);
    return HaveEnough(merged, false);
}

void ResourcesStorage::Set(ResourceType type, int count) {
    if (!resources_) resources_.emplace();
    const ResourceData* data = GetResourceData(type);
    int stored = (data && data->maxCount > 0 && count > data->maxCount) ? data->maxCount : count;
    // The delta is taken from the capped value: with maxCount 100 and 90 held, a count of 120
    // stores 100 and reports 10.
    int delta = stored - resources_->Get(type);
    resources_->Set(type, stored);
    CountChanged.Raise(type, stored, delta);
}

void ResourcesStorage::Add(ResourceType type, int count) {
    const long long sum = static_cast<long long>(GetCount(type)) + count;
    Set(type, static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max())));
}

void ResourcesStorage::AddRange(std::span<const ResourceValue> values) {
    for (const auto& v : values) Add(v);
}

void ResourcesStorage::AddRange(const std::optional<std::vector<ResourceValue>>& values) {
    if (values) AddRange(std::span<const ResourceValue>(*values));
}

bool ResourcesStorage::TryToSpend(ResourceType type, int count, const Callback& callback) {
    // The type must have an entry in the map, so without a map even a spend of 0 fails, while
    // HaveEnough with 0 is true.
    if (!resources_ || !resources_->Contains(type) || resources_->Get(type) < count) {
        SpendFailed.Raise(type, GetCount(type), -count);
        return false;
    }
    // Fixed before the callback, so the event reports the count right after this spend even if the
    // callback changes the wallet.
    int left = resources_->Get(type) - count;
    resources_->Set(type, left);
    if (callback) callback();
    CountChanged.Raise(type, left, -count);
    return true;
}

bool ResourcesStorage::TryToSpend(const ResourceValue& value, const Callback& callback) {
    return TryToSpend(value.resource, value.count, callback);
}

bool ResourcesStorage::TryToSpend(std::span<const ResourceValue> list, const Callback& callback) {
    std::vector<ResourceValue> merged = ResourceValue::Stack(list);
    // The whole list is checked before anything is taken, and the loop does not stop at the first
    // shortage: every type that falls short raises its own SpendFailed.
    bool affordable = true;
    for (const auto& v : merged) {
        if (GetCount(v.resource) >= v.count) continue;
        SpendFailed.Raise(v.resource, GetCount(v.resource), -v.count);
        affordable = false;
    }
    if (!affordable) return false;
    // With no map yet, an empty list or one asking only 0 is affordable, so the map has to exist
    // before the loop below reads it.
    if (!resources_) resources_.emplace();
    for (const auto& v : merged) {
        int left = resources_->Get(v.resource) - v.count;
        resources_->Set(v.resource, left);
        CountChanged.Raise(v.resource, left, -v.count);
    }
    if (callback) callback();
    return true;
}

ResourceValue ResourcesStorage::GetLackValue(const ResourceValue& required) const {
    return {required.resource, std::max(0, required.count - GetCount(required.resource))};
}

ResourceValue ResourcesStorage::GetChangeValue(const ResourceValue& from, ResourceType to) const {
    const ResourceData* fromData = GetResourceData(from.resource);
    const ResourceData* toData = GetResourceData(to);
    if (!fromData || !toData) {
        engine::Log::Error("ResourcesStorage: no resource data to exchange " +
                           std::string(ResourceTypeName(fromData ? to : from.resource)));
        return {to, 0};
    }
    // Rounding up keeps the result from falling below the worth: 3 at rate 2.5 is 7.5, which at a
    // target rate of 2 is 3.75, so the result is 4.
    float worth = (fromData->changeRate * static_cast<float>(from.count)) / toData->changeRate;
    return {to, static_cast<int>(std::ceil(worth))};
}

namespace {

// A map key for a type: its member name, or its number for a value that is not a member.
std::string KeyOf(ResourceType type) {
    std::string_view name = ResourceTypeName(type);
    return name.empty() ? std::to_string(static_cast<int>(type)) : std::string(name);
}

std::optional<ResourceType> TypeOfKey(const std::string& key) {
    if (auto named = ParseResourceType(key)) return named;
    // At most three digits keeps stoi within int, and the test below then refuses 256 to 999.
    // Together with KeyOf this lets a type without a name survive a save and load as its number.
    if (key.empty() || key.find_first_not_of("0123456789") != std::string::npos || key.size() > 3) return std::nullopt;
    int v = std::stoi(key);
    if (v > 255) return std::nullopt;
    return static_cast<ResourceType>(v);
}

bool IsCount(const engine::Json& v) {
    if (!v.is_number_integer()) return false;
    auto n = v.get<long long>();
    return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
}

}  // namespace

std::string ResourcesStorage::Save() const {
    if (!resources_) return "null";
    engine::Json j = engine::Json::object();
    for (const auto& [type, count] : *resources_) j[KeyOf(type)] = count;
    return j.dump(2);
}

void ResourcesStorage::KeepDamagedWalletAside(std::string_view text, std::string_view source,
                                              const std::string& error) {
    engine::Settings::SetString(DAMAGED_KEY, text);
    engine::Settings::Save();
    engine::Log::Error("ResourcesStorage: the wallet in " + std::string(source) + " does not parse (" + engine::EscapeForLog(error) +
                       "); it is kept under \"" + DAMAGED_KEY + "\" in " +
                       engine::Settings::store().file().string() + " and the game starts with the default wallet");
}

void ResourcesStorage::Load(std::string_view json, std::string_view source) {
    std::optional<engine::Json> parsed;
    if (!json.empty()) {
        std::string error;
        parsed = engine::JsonUtility::Parse(json, &error);
        // Save writes null when there is no map, so null is accepted here and leads to the
        // defaults; an array or a bare number is treated as damaged.
        if (parsed && !parsed->is_object() && !parsed->is_null()) {
            error = "not a JSON object";
            parsed.reset();
        }
        if (!parsed) KeepDamagedWalletAside(json, source, error);
    }
    if (!parsed || parsed->is_null()) {
        // LoadDefault writes only types with a positive default, so without the reset the other
        // types would keep their old counts.
        resources_.reset();
        LoadDefault();
        return;
    }
    // Filled aside, so a bad entry costs only itself and the wallet is replaced in one move once
    // the text is read.
    ResourceMap map;
    for (auto it = parsed->begin(); it != parsed->end(); ++it) {
        std::optional<ResourceType> type = TypeOfKey(it.key());
        if (!type || !IsCount(it.value())) {
            engine::Log::Error("ResourcesStorage: the wallet in " + std::string(source) + ": skipped the entry '" +
                               engine::EscapeForLog(it.key()) + "': " + engine::EscapeForLog(it.value().dump()) +
                               (type ? " is not a count" : " is no resource type"));
            continue;
        }
        map.Set(*type, it.value().get<int>());
    }
    // A listener may change the wallet while it hears about the loaded counts.
    std::vector<ResourceMap::Entry> loaded(map.begin(), map.end());
    resources_ = std::move(map);
    // The delta is 0, so a restored count does not look like a gain; maxCount is not applied on
    // this path.
    for (const auto& [type, count] : loaded) CountChanged.Raise(type, count, 0);
}

void ResourcesStorage::LoadDefault() {
    for (const auto& d : resourcesData)
        if (d.defaultCount > 0) Set(d.type, d.defaultCount);
}

void ResourcesStorage::DIContainerSetupDone() {
    DIContainer::InjectProperties(this);
    if (auto* persistance = DIContainer::Get<PersistanceManager>()) AddSavePart(*persistance);
}

void ResourcesStorage::AddSavePart(PersistanceManager& persistance) {
    persistance.AddPart(SavePart::Resources, this,
                        {.save = [this](SaveData& save) { save.resources = Save(); },
                         .load = [this](const SaveData& save) { Load(save.resources); },
                         .loadWithoutSave = [this] { LoadDefault(); }});
    // Granted resources take the AddRange path, so caps and CountChanged apply to them as to other
    // earnings.
    persistance.ResourcesGranted.Subscribe(
        this, [this](const ResourceMap& grant) { AddRange(ResourceValue::ConvertDictToArr(&grant)); });
}
