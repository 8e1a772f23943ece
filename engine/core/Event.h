#pragma once
// Event<Args...>: a multicast delegate. Subscriptions made with an owner are
// dropped once the owner is destroyed; raising while subscribers change is safe:
// handlers added during a raise wait for the next one, handlers removed during a
// raise are not called after their removal. Track gives a Subscription handle that
// ends one subscription, safely also after the event itself is gone; a
// SubscriptionList (SubscriptionList.h) holds such handles for an owner.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

using SubscriptionId = uint64_t;

namespace detail {
// Identifies an (owner, member function) pair so Unsubscribe can find it again.
struct MemberKey {
    const void* owner = nullptr;
    unsigned char bytes[sizeof(void (Object::*)()) * 2] = {};
    size_t size = 0;
    bool operator==(const MemberKey& o) const {
        return owner == o.owner && size == o.size && std::memcmp(bytes, o.bytes, size) == 0;
    }
};
template <class M>
MemberKey MakeKey(const void* owner, M method) {
    static_assert(sizeof(M) <= sizeof(MemberKey::bytes));
    MemberKey key;
    key.owner = owner;
    key.size = sizeof(M);
    std::memcpy(key.bytes, &method, sizeof(M));
    return key;
}
inline SubscriptionId NextSubscriptionId() {
    static SubscriptionId next = 1;
    return next++;
}
// The part of a subscription a Subscription handle can end without knowing the event.
struct SubscriptionSlot {
    bool removed = false;
    bool* eventDirty = nullptr;  // the event's: a slot lives only as long as its event
};
}  // namespace detail

// Ends one subscription when reset or destroyed. It watches the subscription, not the
// event, so it may outlive the event.
class Subscription {
public:
    Subscription() = default;
    Subscription(Subscription&&) noexcept = default;
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            slot_ = std::move(o.slot_);
        }
        return *this;
    }
    ~Subscription() { Reset(); }

    // True while the subscription is on its event.
    bool active() const {
        auto slot = slot_.lock();
        return slot && !slot->removed;
    }
    void Reset() {
        if (auto slot = slot_.lock()) {
            slot->removed = true;
            *slot->eventDirty = true;  // the event drops it at its next change
        }
        slot_.reset();
    }

private:
    template <class...>
    friend class Event;
    explicit Subscription(std::weak_ptr<detail::SubscriptionSlot> slot) : slot_(std::move(slot)) {}
    std::weak_ptr<detail::SubscriptionSlot> slot_;
};

template <class... Args>
class Event {
public:
    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Member handler on an owner; dropped when the owner (an Object) is destroyed.
    template <class T, class R, class... P>
    SubscriptionId Subscribe(T* owner, R (T::*method)(P...)) {
        return Add(owner, detail::MakeKey(owner, method), [owner, method](Args... a) { (owner->*method)(a...); });
    }
    // Any callable tied to an owner's lifetime.
    template <class T, class F>
    SubscriptionId Subscribe(T* owner, F&& handler) {
        return Add(owner, detail::MemberKey{}, std::function<void(Args...)>(std::forward<F>(handler)));
    }
    // A free callable; remove it with its id.
    template <class F>
    SubscriptionId Subscribe(F&& handler) {
        return Add<Object>(nullptr, detail::MemberKey{}, std::function<void(Args...)>(std::forward<F>(handler)));
    }

    template <class T, class R, class... P>
    void Unsubscribe(T* owner, R (T::*method)(P...)) {
        auto key = detail::MakeKey(owner, method);
        RemoveIf([&](const Slot& s) { return s.key == key; }, true);
    }
    void Unsubscribe(SubscriptionId id) {
        RemoveIf([&](const Slot& s) { return s.id == id; }, true);
    }
    // Removes every subscription of this owner.
    void UnsubscribeOwner(const void* owner) {
        RemoveIf([&](const Slot& s) { return s.ownerKey == owner && owner; }, false);
    }
    void Clear() {
        RemoveIf([](const Slot&) { return true; }, false);
    }
    // The handle of a subscription made here, for a SubscriptionList; empty for an unknown id.
    Subscription Track(SubscriptionId id) {
        for (auto& s : slots_)
            if (s->id == id && !s->removed) return Subscription(s);
        return Subscription();
    }

    void Raise(Args... args) {
        ++raising_;
        const size_t count = slots_.size();
        for (size_t i = 0; i < count; ++i) {
            std::shared_ptr<Slot> slot = slots_[i];
            if (slot->removed) continue;
            if (slot->hasOwner && !(slot->owner && slot->owner->alive)) {
                slot->removed = true;
                dirty_ = true;
                continue;
            }
            slot->handler(args...);
        }
        if (--raising_ == 0 && dirty_) Compact();
    }
    void operator()(Args... args) { Raise(args...); }

    size_t Count() const {
        return static_cast<size_t>(std::count_if(slots_.begin(), slots_.end(), [](const auto& s) {
            return !s->removed && (!s->hasOwner || (s->owner && s->owner->alive));
        }));
    }
    bool empty() const { return Count() == 0; }

private:
    struct Slot : detail::SubscriptionSlot {
        SubscriptionId id;
        detail::MemberKey key;
        const void* ownerKey;
        bool hasOwner;
        std::shared_ptr<ObjectState> owner;
        std::function<void(Args...)> handler;
    };

    template <class T>
    SubscriptionId Add(T* owner, detail::MemberKey key, std::function<void(Args...)> handler) {
        auto slot = std::make_shared<Slot>();
        slot->id = detail::NextSubscriptionId();
        slot->key = key;
        slot->ownerKey = owner;
        slot->owner = LifetimeOf(owner);
        slot->hasOwner = slot->owner != nullptr;
        slot->handler = std::move(handler);
        slot->eventDirty = &dirty_;
        // Slots ended through their handles go first, so that subscribing again on every
        // enabling does not grow the list.
        if (raising_ == 0 && dirty_) Compact();
        slots_.push_back(slot);
        return slot->id;
    }

    template <class Pred>
    void RemoveIf(Pred pred, bool firstOnly) {
        for (auto& s : slots_) {
            if (!s->removed && pred(*s)) {
                s->removed = true;
                dirty_ = true;
                if (firstOnly) break;
            }
        }
        if (raising_ == 0 && dirty_) Compact();
    }

    void Compact() {
        slots_.erase(std::remove_if(slots_.begin(), slots_.end(), [](const auto& s) { return s->removed; }),
                     slots_.end());
        dirty_ = false;
    }

    std::vector<std::shared_ptr<Slot>> slots_;
    int raising_ = 0;
    bool dirty_ = false;
};

// Ends a subscription, given by its id, when it goes out of scope; safe after the event is gone.
class ScopedSubscription : public Subscription {
public:
    ScopedSubscription() = default;
    template <class... Args>
    ScopedSubscription(Event<Args...>& event, SubscriptionId id) : Subscription(event.Track(id)) {}
};

}  // namespace engine
