/*
 * Keeps entries in insertion order, with a per-type index that finds a count without searching.
 */
#include "game/progression/data/ResourceMap.h"

int ResourceMap::Get(ResourceType type, int fallback) const {
    int16_t i = index_[Slot(type)];
    return i < 0 ? fallback : entries_[static_cast<size_t>(i)].second;
}

void ResourceMap::Set(ResourceType type, int count) {
    int16_t& i = index_[Slot(type)];
    if (i >= 0) {
        entries_[static_cast<size_t>(i)].second = count;
        return;
    }
    // The position is taken before the append, so it names the new entry.
    i = static_cast<int16_t>(entries_.size());
    entries_.emplace_back(type, count);
}

void ResourceMap::Clear() {
    entries_.clear();
    // Without this reset, old positions would point into the emptied list.
    index_.fill(-1);
}
