#pragma once
// Lifetime: how a plain object (a service, not a component) holds its routines, subscriptions
// and continuations. Destroying the token stops the routines started with it and ends its
// subscriptions; continuations bound to it (promise.Then(&lifetime, ...)) no longer run. Hold
// one as the last member, so it ends first:
//
//   lifetime_.Start(RetryRoutine());
//   lifetime_.Subscribe(sdk.loaded, [this](const std::string& unit) { HandleLoaded(unit); });
//   request.Then(&lifetime_, [this](const Reply& reply) { Take(reply); });
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/SubscriptionList.h"
#include "engine/runtime/Routine.h"

namespace engine {

class Lifetime : public Object {
public:
    Lifetime() : Object("Lifetime") {}
    ~Lifetime() override { End(); }

    // Runs the routine on the main scheduler until it ends or this token ends.
    RoutineHandle Start(Routine routine) { return RoutineScheduler::Main().Start(std::move(routine), this); }
    // A subscription through the event's Subscribe overloads that ends with this token.
    template <class... Args, class F>
    SubscriptionId Subscribe(Event<Args...>& event, F&& handler) {
        return subscriptions_.Subscribe(event, this, std::forward<F>(handler));
    }
    template <class... Args, class T, class R, class... P>
    SubscriptionId Subscribe(Event<Args...>& event, T* owner, R (T::*handler)(P...)) {
        return subscriptions_.Subscribe(event, this,
                                        [owner, handler](Args... a) { (owner->*handler)(a...); });
    }

    // Ends everything at once; later handlers and continuations do not run. Final.
    void End() {
        MarkDestroyed();
        subscriptions_.Clear();
        RoutineScheduler::Main().StopAll(this);
    }

private:
    SubscriptionList subscriptions_;
};

}  // namespace engine
