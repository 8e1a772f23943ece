#pragma once
// A window of the user interface. For now only what the application core's windows need:
// one initialisation before the first opening, opening and closing, and handlers that hear
// an event while the window is open; the window stack, navigation and animations complete
// this class.
#include <utility>

#include "engine/core/SubscriptionList.h"
#include "engine/runtime/Component.h"

class UIWindow : public engine::Behaviour {
public:
    bool IsOpen() const { return isOpen_; }

    // Initialises once, then shows the window's object.
    virtual void Open();
    // Hides the window's object, then ends the handlers subscribed while open.
    virtual void Close();

    static void Reflect(engine::TypeBuilder<UIWindow>& t);

protected:
    // Runs once, before the first opening.
    virtual void InitializeInternal() {}

    // A handler that hears the event until the window closes; subscribe in Open.
    template <class T, class R, class... P, class... Args>
    engine::SubscriptionId SubscribeWhileOpen(engine::Event<Args...>& event, R (T::*handler)(P...)) {
        return whileOpen_.Subscribe(event, static_cast<T*>(this), handler);
    }
    template <class F, class... Args>
    engine::SubscriptionId SubscribeWhileOpen(engine::Event<Args...>& event, F&& handler) {
        return whileOpen_.Subscribe(event, this, std::forward<F>(handler));
    }

private:
    bool initialized_ = false;
    bool isOpen_ = false;
    engine::SubscriptionList whileOpen_;
};
