/*
 * Keeps members and their creation numbers in two parallel sorted vectors, so a slot is found by
 * binary search. Remove only blanks its slot, which keeps indexes steady during a walk, and
 * Compact closes the gaps once no walk is running.
 */
#include "engine/runtime/BehaviourList.h"

#include <algorithm>

namespace engine {

size_t BehaviourList::Find(uint64_t order) const {
    return static_cast<size_t>(std::lower_bound(orders_.begin(), orders_.end(), order) - orders_.begin());
}

void BehaviourList::Add(Behaviour* b, uint64_t order) {
    // Most behaviours start in creation order: append.
    size_t at = orders_.empty() || orders_.back() < order ? orders_.size() : Find(order);
    if (at < orders_.size() && orders_[at] == order) {
        // A blanked slot keeps its number, so a behaviour added again before compaction gets its
        // old place back without shifting anything.
        if (!members_[at]) {
            members_[at] = b;
            --holes_;
        }
        return;
    }
    members_.insert(members_.begin() + static_cast<std::ptrdiff_t>(at), b);
    orders_.insert(orders_.begin() + static_cast<std::ptrdiff_t>(at), order);
    if (!walking_) return;
    moved_ = true;
    // With the cursor at 2, an insert at 2 pushes the called member to 3 and the cursor follows;
    // an insert at 3 leaves it, and the walk reaches the newcomer next.
    if (at <= cursor_) ++cursor_;  // the walk stays on the member it is calling
}

void BehaviourList::Remove(Behaviour* b, uint64_t order) {
    size_t at = Find(order);
    if (at == orders_.size() || members_[at] != b) return;
    members_[at] = nullptr;
    ++holes_;
}

void BehaviourList::Compact() {
    if (walking_ || holes_ == 0) return;
    size_t out = 0;
    for (size_t i = 0; i < members_.size(); ++i) {
        if (!members_[i]) continue;
        members_[out] = members_[i];
        orders_[out] = orders_[i];
        ++out;
    }
    members_.resize(out);
    orders_.resize(out);
    holes_ = 0;
}

}  // namespace engine
