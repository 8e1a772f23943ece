/*
 * Converts between resource maps and lists, using a map to merge repeated types.
 */
#include "game/progression/data/ResourceValue.h"

void ResourceValue::Reflect(engine::TypeBuilder<ResourceValue>& t) {
    t.Field("resource", &ResourceValue::resource).Field("count", &ResourceValue::count);
}

std::optional<std::vector<ResourceValue>> ResourceValue::ConvertDictToArr(const ResourceMap* map) {
    if (!map) return std::nullopt;
    std::vector<ResourceValue> out;
    out.reserve(map->size());
    for (const auto& [type, count] : *map) out.emplace_back(type, count);
    return out;
}

std::vector<ResourceValue> ResourceValue::Stack(std::span<const ResourceValue> values) {
    ResourceMap merged;
    // An absent type counts as 0, so Coin 5, Gem 1, Coin 3 becomes Coin 8, Gem 1.
    for (const auto& v : values) merged.Set(v.resource, merged.Get(v.resource) + v.count);
    return *ConvertDictToArr(&merged);
}
