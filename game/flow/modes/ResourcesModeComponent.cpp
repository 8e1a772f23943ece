/*
 * Keeps a count per resource type and raises Changed after each Add or Set, once the new total is
 * stored; Init empties the map without raising it.
 */
#include "game/flow/modes/ResourcesModeComponent.h"

ResourcesModeComponent* ResourcesModeComponent::Init() {
    resources.Clear();
    return this;
}

void ResourcesModeComponent::Add(const ResourceValue& value) {
    if (value.count > 0 && value.resource != ResourceType::None) Add(value.resource, value.count);
}

void ResourcesModeComponent::Add(ResourceType type, int count) {
    const int total = resources.Get(type) + count;
    resources.Set(type, total);
    Changed.Raise(type, total, count);
}

void ResourcesModeComponent::Set(ResourceType type, int count) {
    resources.Set(type, count);
    // Going from 5 to 8 here raises 8 and 8, while adding 3 raises 8 and 3.
    Changed.Raise(type, count, count);
}

int ResourcesModeComponent::Get(ResourceType type) const {
    return resources.Get(type);
}

REFLECT_TYPE(ResourcesModeComponent);
