#pragma once
// IgnorePairs: pairs of objects whose colliders never meet, each object standing for every
// collider on it or below it, those added later included. A pair holds while its colliders
// come and go, until it is undone or one of its objects is cleared. Read by ContactFilter at
// every step without allocating.
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace engine {

class Collider;
class GameObject;

class IgnorePairs {
public:
    void Set(const GameObject& a, const GameObject& b, bool ignore);
    bool Has(const GameObject& a, const GameObject& b) const;
    // Every pair that names the object goes.
    void Clear(const GameObject& object);
    void Clear();
    bool empty() const { return pairs_.empty(); }

    // True when an object at or above one collider and one at or above the other form a pair.
    bool Ignores(const Collider& a, const Collider& b) const;

private:
    using Key = std::pair<uint64_t, uint64_t>;
    struct KeyHash {
        size_t operator()(const Key& k) const { return k.first * 31u + k.second; }
    };
    static Key KeyOf(uint64_t a, uint64_t b) { return a < b ? Key{a, b} : Key{b, a}; }
    // The ids of the named objects at or above the collider, nearest first; at most `capacity`.
    int NamedAncestors(const Collider& c, uint64_t* out, int capacity) const;

    std::unordered_set<Key, KeyHash> pairs_;
    std::unordered_map<uint64_t, int> named_;  // how many pairs name each object
};

}  // namespace engine
