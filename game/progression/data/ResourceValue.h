#pragma once
// A resource type with a count: every price, reward, drop and requirement.
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Reflection.h"
#include "game/progression/data/ResourceMap.h"
#include "game/progression/data/ResourceType.h"

struct ResourceValue {
    ResourceType resource = ResourceType::None;
    int count = 0;

    ResourceValue() = default;
    explicit ResourceValue(ResourceType type) : resource(type), count(1) {}
    ResourceValue(ResourceType type, int amount) : resource(type), count(amount) {}

    friend bool operator==(const ResourceValue&, const ResourceValue&) = default;

    // One value per entry, in the map's order; a missing map gives a missing list.
    static std::optional<std::vector<ResourceValue>> ConvertDictToArr(const ResourceMap* map);
    // Entries of one type merged by adding counts, in the order each type first occurs.
    static std::vector<ResourceValue> Stack(std::span<const ResourceValue> values);

    static void Reflect(engine::TypeBuilder<ResourceValue>& t);
};
