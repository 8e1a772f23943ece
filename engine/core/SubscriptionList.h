#pragma once
// SubscriptionList: the subscriptions one owner holds, ended together by Clear or by the
// list's destruction, so that nobody pairs a subscription with its removal by hand:
//
//   subscriptions.Subscribe(controller->KnifePlaced, this, &Level::HandleKnifePlace);
//   subscriptions.Clear();  // every one of them ends
//
// The events may be gone before the list: each entry watches its subscription only.
#include <utility>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class SubscriptionList {
public:
    SubscriptionList() = default;
    SubscriptionList(const SubscriptionList&) = delete;
    SubscriptionList& operator=(const SubscriptionList&) = delete;
    ~SubscriptionList() { Clear(); }

    // Subscribes with the event's own Subscribe overloads (owner and member, owner and
    // callable, or a callable) and keeps the subscription until Clear.
    template <class... Args, class... S>
    SubscriptionId Subscribe(Event<Args...>& event, S&&... subscriber) {
        SubscriptionId id = event.Subscribe(std::forward<S>(subscriber)...);
        Add(event.Track(id));
        return id;
    }
    void Add(Subscription subscription) {
        // Entries already ended elsewhere go first, so a list filled again and again stays short.
        std::erase_if(subscriptions_, [](const Subscription& s) { return !s.active(); });
        subscriptions_.push_back(std::move(subscription));
    }
    // Ends every subscription held; the list can be filled again.
    void Clear() { subscriptions_.clear(); }

private:
    std::vector<Subscription> subscriptions_;
};

}  // namespace engine
