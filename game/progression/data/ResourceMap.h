#pragma once
// Counts per resource type in insertion order (the wallet's map and reward maps).
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "game/progression/data/ResourceType.h"

class ResourceMap {
public:
    using Entry = std::pair<ResourceType, int>;

    bool Contains(ResourceType type) const { return index_[Slot(type)] >= 0; }
    // The count, or `fallback` when the type is absent.
    int Get(ResourceType type, int fallback = 0) const;
    // Overwrites the count, or appends the type when it is absent.
    void Set(ResourceType type, int count);
    void Clear();

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

    friend bool operator==(const ResourceMap& a, const ResourceMap& b) { return a.entries_ == b.entries_; }

private:
    static size_t Slot(ResourceType type) { return static_cast<uint8_t>(type); }

    std::vector<Entry> entries_;
    std::array<int16_t, 256> index_ = MakeEmptyIndex();  // position in entries_, -1 when absent

    static std::array<int16_t, 256> MakeEmptyIndex() {
        std::array<int16_t, 256> a{};
        a.fill(-1);
        return a;
    }
};
