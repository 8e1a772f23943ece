#pragma once
// The wallet: how many of each resource the player owns. Every earning and spending goes
// through it, and every counter on screen follows CountChanged.
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/runtime/ScriptableObject.h"
#include "game/core/IDIContainerCallbackReceiver.h"
#include "game/progression/data/ResourceData.h"
#include "game/progression/data/ResourceMap.h"
#include "game/progression/data/ResourceValue.h"

class PersistanceManager;

class ResourcesStorage : public engine::ScriptableObject, public IDIContainerCallbackReceiver {
public:
    using Callback = std::function<void()>;

    // Set in the editor; the first record of a type is the one used.
    std::vector<ResourceData> resourcesData;

    engine::Event<ResourceType, int, int> CountChanged;  // type, new count, delta
    engine::Event<ResourceType, int, int> SpendFailed;   // type, count held, minus the amount asked

    const ResourceData* GetResourceData(ResourceType type) const;
    int GetCount(ResourceType type) const;
    bool HaveEnough(ResourceType type, int count) const;
    bool HaveEnough(const ResourceValue& value) const { return HaveEnough(value.resource, value.count); }
    // With `stack` the list is merged by type first; an empty list is affordable.
    bool HaveEnough(std::span<const ResourceValue> list, bool stack) const;

    // Writes the count (capped by maxCount when that is positive) and raises CountChanged.
    void Set(ResourceType type, int count);
    // Adds with saturation: a sum beyond the count's range stays at its end instead of wrapping.
    void Add(ResourceType type, int count);
    void Add(const ResourceValue& value) { Add(value.resource, value.count); }
    void AddRange(std::span<const ResourceValue> values);
    void AddRange(const std::vector<ResourceValue>& values) { AddRange(std::span<const ResourceValue>(values)); }
    // A missing list does nothing.
    void AddRange(const std::optional<std::vector<ResourceValue>>& values);

    // Spends when enough is held: the callback runs before CountChanged. Else SpendFailed.
    bool TryToSpend(ResourceType type, int count, const Callback& callback = {});
    bool TryToSpend(const ResourceValue& value, const Callback& callback = {});
    // All or nothing, merged by type; every change event comes before the callback.
    bool TryToSpend(std::span<const ResourceValue> list, const Callback& callback = {});
    void OnSpendFailed(ResourceType type, int count, int delta) { SpendFailed.Raise(type, count, delta); }

    ResourceValue GetLackValue(const ResourceValue& required) const;
    // What `from` is worth in `to`, rounded up; both types need their ResourceData.
    ResourceValue GetChangeValue(const ResourceValue& from, ResourceType to) const;

    // Where a saved wallet that does not parse is kept, in the stored settings.
    static constexpr const char* DAMAGED_KEY = "Save.resources.damaged";

    // The map as indented JSON of type names to counts; "null" while there is no map.
    std::string Save() const;
    // Replaces the map; an empty text or JSON null gives the default counts instead. A text that
    // does not parse also does, after it is kept under DAMAGED_KEY with an error naming `source`
    // (where the text was read) in the log, so that the next save loses nothing.
    void Load(std::string_view json, std::string_view source = "the save's \"resources\"");
    void LoadDefault();
    // Hands the persistence manager this service's part of the save; done at set-up.
    void AddSavePart(PersistanceManager& persistance);

    // The owned counts; nothing until the first write or load.
    const std::optional<ResourceMap>& resources() const { return resources_; }

    void DIContainerSetupDone() override;

    static void Reflect(engine::TypeBuilder<ResourcesStorage>& t);

private:
    static void KeepDamagedWalletAside(std::string_view text, std::string_view source, const std::string& error);

    std::optional<ResourceMap> resources_;
};
