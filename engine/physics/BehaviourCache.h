#pragma once
// BehaviourCache: which components of one object are behaviours, remembered between
// steps so contact delivery does not test every component's type for every call.
// Internal to the physics layer.
//
// Components are only ever appended, with ids that are never reused, so the count and
// the last component's id tell whether the list changed since it was read (a transform
// replaced in place is no behaviour either way).
#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/runtime/GameObject.h"

namespace engine {

class BehaviourCache {
public:
    // Calls f on each behaviour of go, in component order, while go lives. The cache lives
    // inside owner, which a call may destroy, so owner is checked before each step; a call
    // that changes go's components sends the rest of the calls through a plain scan.
    template <class F>
    void ForEach(const Ref<GameObject>& go, const Ref<Object>& owner, F&& f) {
        GameObject* g = go.get();
        if (!g || !HasBehaviours(*g)) return;
        for (size_t from = 0;;) {
            if (!owner) return;  // before reading this cache: it died with its owner
            const size_t index = Next(from);
            if (index == kNone) return;
            g = go.get();
            if (!g) return;
            if (!Matches(*g)) {
                ScanFrom(go, index, f);
                return;
            }
            f(*static_cast<Behaviour*>(g->components()[index].get()));
            from = index + 1;
        }
    }
    // Refreshes the cache; false when the object has no behaviour to call.
    bool HasBehaviours(const GameObject& go) {
        if (!Matches(go)) Refresh(go);
        return mask_ != 0 || !beyond_.empty();
    }

private:
    bool Matches(const GameObject& go) const {
        const auto& components = go.components();
        return components.size() == count_ && (count_ == 0 || components.back()->GetInstanceID() == lastId_);
    }
    void Refresh(const GameObject& go) {
        const auto& components = go.components();
        count_ = components.size();
        lastId_ = count_ ? components.back()->GetInstanceID() : 0;
        mask_ = 0;
        beyond_.clear();
        for (size_t i = 0; i < components.size(); ++i) {
            if (!dynamic_cast<Behaviour*>(components[i].get())) continue;
            if (i < kMaskBits) mask_ |= uint64_t{1} << i;
            else beyond_.push_back(static_cast<uint32_t>(i));
        }
    }
    // The first behaviour at or after component index `from`, or kNone.
    size_t Next(size_t from) const {
        if (from < kMaskBits) {
            if (const uint64_t rest = mask_ >> from) return from + static_cast<size_t>(std::countr_zero(rest));
            from = kMaskBits;
        }
        const auto it = std::lower_bound(beyond_.begin(), beyond_.end(), from);
        return it == beyond_.end() ? kNone : *it;
    }
    template <class F>
    static void ScanFrom(const Ref<GameObject>& go, size_t first, F& f) {
        for (size_t i = first;; ++i) {
            GameObject* g = go.get();
            if (!g || i >= g->components().size()) return;
            if (auto* b = dynamic_cast<Behaviour*>(g->components()[i].get())) f(*b);
        }
    }

    static constexpr size_t kMaskBits = 64;
    static constexpr size_t kNone = ~size_t{0};

    size_t count_ = 0;  // the object's components when last read
    uint64_t lastId_ = 0;
    // Which of them are behaviours: a bit per component index for the first 64 (no heap for a
    // new object's first contact), then the indices beyond.
    uint64_t mask_ = 0;
    std::vector<uint32_t> beyond_;
};

}  // namespace engine
