#pragma once
// A window of the user interface: its object is active while it is open. Callers wait for it
// through promises: IfOpen and IfClose hand out requests that resolve at the next completed open
// or close; a window never rejects one, and one whose open or close is interrupted stays pending.
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/SubscriptionList.h"
#include "engine/runtime/Promise.h"
#include "game/ui/effects/RectTransformBehaviour.h"
#include "game/ui/windows/UIWindowType.h"

class UIWindow : public RectTransformBehaviour {
public:
    // How the window dispatcher treats the window; set in the editor.
    UIWindowType type = UIWindowType::Default;

    // Raised after every completed open and close, after the requests' continuations.
    engine::Event<UIWindow*> Opened;
    engine::Event<UIWindow*> Closed;
    // Raised after any window's Opened: for watchers of the whole interface (window pictures).
    static engine::Event<UIWindow*>& AnyOpened();

    // Initialises once, activates the object and completes the open.
    virtual void Open();
    // Deactivates the object and completes the close.
    virtual void Close();

    // IfOpen, then Open.
    engine::Promise<> OpenPromise();
    // IfClose, then Close; on a closed window it completes the close again and resolves at once.
    engine::Promise<> ClosePromise();
    // A request that resolves at the next completed open (close).
    engine::Promise<> IfOpen();
    engine::Promise<> IfClose();

    // The window's own object is active, whatever its parents' state.
    bool IsOpened() const;

    static void Reflect(engine::TypeBuilder<UIWindow>& t);

protected:
    // Runs InitializeInternal unless it has run already.
    void Initialize();
    // Runs once, before the first open, while the object is still inactive: derived windows
    // fill their Inject fields and wire their controls here.
    virtual void InitializeInternal() {}
    bool IsInitialized() const { return isInitialized_; }

    // Completing an open (close): resolves the pending requests, those their continuations add
    // included, then raises Opened (Closed).
    void ResolveOpenPromises();
    void ResolveClosePromises();

    // A handler that hears the event until the window starts closing or opens again; subscribe
    // after the base Open, which ends the previous open's subscriptions.
    template <class T, class R, class... P, class... Args>
    engine::SubscriptionId SubscribeWhileOpen(engine::Event<Args...>& event, R (T::*handler)(P...)) {
        return whileOpen_.Subscribe(event, static_cast<T*>(this), handler);
    }
    template <class F, class... Args>
    engine::SubscriptionId SubscribeWhileOpen(engine::Event<Args...>& event, F&& handler) {
        return whileOpen_.Subscribe(event, this, std::forward<F>(handler));
    }

    // The steps the open and close of derived windows are made of.
    void ActivateForOpen();
    void DeactivateForClose();
    // Ends the subscriptions made while open (a closing window hears nothing more).
    void EndSubscriptionsWhileOpen() { whileOpen_.Clear(); }

private:
    using Requests = std::vector<std::optional<engine::Promise<>>>;
    static engine::Promise<> AddRequest(std::optional<Requests>& requests);
    static void ResolveRequests(std::optional<Requests>& requests);

    std::optional<Requests> closePromises;  // made on first use
    std::optional<Requests> openPromises;
    bool isInitialized_ = false;
    engine::SubscriptionList whileOpen_;
};
