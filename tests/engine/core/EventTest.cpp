/*
 * These tests fix the rules for who gets called when an event is raised: handlers run in
 * subscription order, and a subscription ends by id, by owner and method, by scope, by list, or
 * with the death of its owner. Handlers record their calls in vectors or counters, which the tests
 * compare after each raise. Several tests change the subscriptions from inside a running handler.
 */
#include "engine/core/Event.h"
#include "engine/core/SubscriptionList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Deriving from Object is what lets a subscription notice that its owner has been destroyed. Other
// stores the negated value, so got shows which handler ran as well as the order.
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
    // Passing an owner with a lambda ties the lambda to that owner's lifetime, even though it
    // captures nothing from it.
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
    // Declared before the first handler, which captures it by reference and so reads the id
    // assigned after that handler was subscribed.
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
    // The second raise also subscribes another "added" handler, which has to wait, so the word
    // appears once here.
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

TEST(SubscriptionList, ClearEndsEveryOneEvenDuringARaiseAndOutlivesItsEvents) {
    auto e = std::make_unique<Event<int>>();
    Listener a;
    SubscriptionList list;
    int lambdaCalls = 0;
    list.Subscribe(*e, &a, &Listener::Handle);
    list.Subscribe(*e, [&](int) {
        ++lambdaCalls;
        list.Clear();  // the member handler after it is not called in this raise either
    });
    list.Subscribe(*e, &a, &Listener::Other);
    e->Raise(1);
    e->Raise(2);
    // Handle got 1 before the lambda cleared the list; Other came later in the same raise and must
    // not add -1.
    EXPECT_EQ(a.got, (std::vector<int>{1}));
    EXPECT_EQ(lambdaCalls, 1);
    EXPECT_EQ(e->Count(), 0u);
    list.Subscribe(*e, &a, &Listener::Handle);
    e.reset();
    list.Clear();  // its event is gone: nothing to touch
}

}  // namespace
}  // namespace engine
