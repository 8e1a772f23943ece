#pragma once
// BehaviourList: the behaviours one frame call (Update, LateUpdate, FixedUpdate)
// goes to, in creation order. Only started, enabled behaviours whose type overrides
// the call are in it, so a frame walks a plain loop of calls.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Behaviour;

class BehaviourList {
public:
    // `order` is the behaviour's creation number; adding one already in does nothing.
    void Add(Behaviour* b, uint64_t order);
    void Remove(Behaviour* b, uint64_t order);
    // Drops the holes Remove leaves; does nothing during a walk.
    void Compact();
    size_t size() const { return members_.size(); }

    // Calls f for each member. Members added during the walk after the one being called
    // are called too, those before it wait for the next walk; removed ones are not called.
    template <class F>
    void ForEach(F&& f) {
        if (walking_) return;  // a call that walks the same list again gets nothing
        Walk walk(*this);
        Behaviour* const* members = members_.data();
        size_t count = members_.size();
        for (size_t i = 0; i < count; ++i) {
            Behaviour* b = members[i];
            if (!b) continue;
            cursor_ = i;
            f(b);
            if (moved_) {  // an Add shifted or reallocated the members
                moved_ = false;
                i = cursor_;
                members = members_.data();
                count = members_.size();
            }
        }
    }

private:
    struct Walk {
        explicit Walk(BehaviourList& l) : list(l) { list.walking_ = true; }
        ~Walk() {
            list.walking_ = false;
            list.moved_ = false;
        }
        BehaviourList& list;
    };
    size_t Find(uint64_t order) const;

    // Side by side, sorted by order; a removed member is null until compaction.
    // Capacity is kept, so steady frames allocate nothing.
    std::vector<Behaviour*> members_;
    std::vector<uint64_t> orders_;
    size_t cursor_ = 0;  // the member being called during a walk
    size_t holes_ = 0;
    bool walking_ = false;
    bool moved_ = false;
};

}  // namespace engine
