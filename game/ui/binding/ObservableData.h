#pragma once
// A value that tells its listeners when it changes.
#include <any>
#include <functional>
#include <utility>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

// The untyped face bindings subscribe through.
class ObservableBase {
public:
    virtual ~ObservableBase() = default;
    // The handler hears every change, boxed, until the owner is destroyed.
    virtual engine::SubscriptionId SubscribeBoxed(const engine::Object* owner,
                                                  std::function<void(const std::any&)> handler) = 0;
    // The handle of a subscription SubscribeBoxed made, to end it early.
    virtual engine::Subscription Track(engine::SubscriptionId id) = 0;
};

template <class T>
class ObservableData : public ObservableBase {
public:
    explicit ObservableData(T value = T{}) : m_value(std::move(value)) {}

    engine::Event<const T&> Changed;  // after the new value is stored

    const T& Value() const { return m_value; }
    // An equal value changes nothing; another is stored, then Changed is raised.
    void SetValue(T value) {
        if (value == m_value) return;
        m_value = std::move(value);
        Changed.Raise(m_value);
    }

    engine::SubscriptionId SubscribeBoxed(const engine::Object* owner,
                                          std::function<void(const std::any&)> handler) override {
        return Changed.Subscribe(owner, [handler = std::move(handler)](const T& v) { handler(std::any(v)); });
    }
    engine::Subscription Track(engine::SubscriptionId id) override { return Changed.Track(id); }

private:
    T m_value;
};
