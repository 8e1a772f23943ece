#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

struct Listener : Object {
    std::vector<int> got;
    void Handle(int v) { got.push_back(v); }
    void Other(int v) { got.push_back(-v); }
};

TEST(Event, MemberHandlersRunInSubscriptionOrderAndUnsubscribeByPair) {
    Event<int> e;
    Listener a;
    std::vector<std::string> order;
    e.Subscribe(&a, &Listener::Handle);
    e.Subscribe([&](int) { order.push_back("lambda"); });
    e.Subscribe(&a, &Listener::Other);
    e.Raise(3);
    EXPECT_EQ(a.got, (std::vector<int>{3, -3}));
    e.Unsubscribe(&a, &Listener::Handle);
    e.Raise(4);
    EXPECT_EQ(a.got, (std::vector<int>{3, -3, -4}));
    EXPECT_EQ(order.size(), 2u);
}

TEST(Event, DestroyedOwnerIsNeverCalled) {
    Event<int> e;
    auto a = std::make_unique<Listener>();
    Listener* raw = a.get();
    int lambdaCalls = 0;
    e.Subscribe(raw, &Listener::Handle);
    e.Subscribe(raw, [&](int) { ++lambdaCalls; });
    EXPECT_EQ(e.Count(), 2u);
    a.reset();
    e.Raise(1);  // would touch freed memory if called
    EXPECT_EQ(lambdaCalls, 0);
    EXPECT_EQ(e.Count(), 0u);
}

TEST(Event, HandlersAddedDuringRaiseWaitAndRemovedOnesStop) {
    Event<> e;
    std::vector<std::string> calls;
    SubscriptionId second = 0;
    e.Subscribe([&] {
        calls.push_back("first");
        e.Unsubscribe(second);
        e.Subscribe([&] { calls.push_back("added"); });
    });
    second = e.Subscribe([&] { calls.push_back("second"); });
    e.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    calls.clear();
    e.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(Event, ScopedSubscriptionEndsWithItsScope) {
    Event<int> e;
    int calls = 0;
    {
        ScopedSubscription s(e, e.Subscribe([&](int) { ++calls; }));
        e.Raise(1);
    }
    e.Raise(2);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine
