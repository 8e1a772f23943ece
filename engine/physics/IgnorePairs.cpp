/*
 * Stores ignored object pairs by instance id, with a count per object of the pairs naming it. Set
 * and both Clears change the two together, so an id is in the count map just while some pair names
 * it. Queries rely on that: they climb each collider's parents, keep the named ids and look up the
 * combinations.
 */
#include "engine/physics/IgnorePairs.h"

#include "engine/physics/Collider.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"

namespace engine {

void IgnorePairs::Set(const GameObject& a, const GameObject& b, bool ignore) {
    const uint64_t ia = a.GetInstanceID(), ib = b.GetInstanceID();
    if (ia == ib) return;
    const Key key = KeyOf(ia, ib);
    if (ignore) {
        // A pair already present must not be counted again, or undoing it once would leave its
        // objects named.
        if (!pairs_.insert(key).second) return;
        ++named_[ia];
        ++named_[ib];
        return;
    }
    if (pairs_.erase(key) == 0) return;
    for (uint64_t id : {ia, ib})
        if (--named_[id] == 0) named_.erase(id);
}

bool IgnorePairs::Has(const GameObject& a, const GameObject& b) const {
    return pairs_.count(KeyOf(a.GetInstanceID(), b.GetInstanceID())) > 0;
}

void IgnorePairs::Clear(const GameObject& object) {
    const uint64_t id = object.GetInstanceID();
    if (!named_.count(id)) return;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->first != id && it->second != id) {
            ++it;
            continue;
        }
        // Set refuses a pair of equal ids, so the other id always differs and this object's own
        // count can wait until after the loop.
        const uint64_t other = it->first == id ? it->second : it->first;
        if (--named_[other] == 0) named_.erase(other);
        it = pairs_.erase(it);
    }
    named_.erase(id);
}

void IgnorePairs::Clear() {
    pairs_.clear();
    named_.clear();
}

int IgnorePairs::NamedAncestors(const Collider& c, uint64_t* out, int capacity) const {
    int n = 0;
    for (const Transform* t = c.transform(); t && n < capacity; t = t->parent()) {
        const uint64_t id = t->gameObject()->GetInstanceID();
        // Unnamed levels take no room, so the capacity limits named ancestors and not hierarchy
        // depth.
        if (named_.count(id)) out[n++] = id;
    }
    return n;
}

bool IgnorePairs::Ignores(const Collider& a, const Collider& b) const {
    if (pairs_.empty()) return false;
    constexpr int kDepth = 16;
    uint64_t above[kDepth], aboveOther[kDepth];
    const int na = NamedAncestors(a, above, kDepth);
    if (na == 0) return false;
    const int nb = NamedAncestors(b, aboveOther, kDepth);
    for (int i = 0; i < na; ++i)
        for (int j = 0; j < nb; ++j)
            if (pairs_.count(KeyOf(above[i], aboveOther[j]))) return true;
    return false;
}

}  // namespace engine
