#pragma once
// PersistentEvent: an interface reaction (a button's click, a typewriter's step): the calls wired
// in data, in order, then the listeners added by code. Raising it is safe when a call or a
// listener destroys the component that holds it (a window closing itself for good): the raise
// works on what it took before it began.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "game/world/objects/SceneEvent.h"

class PersistentEvent {
public:
    std::vector<PersistentCall> calls;

    PersistentEvent() = default;
    // Copies take the persistent calls, not the listeners.
    PersistentEvent(const PersistentEvent& other) : calls(other.calls) {}
    PersistentEvent& operator=(const PersistentEvent& other);

    void AddPersistentCall(engine::Object* target, std::string method, engine::AnimationArgument argument = {});
    engine::SubscriptionId AddListener(std::function<void()> listener) {
        return listeners_->Subscribe(std::move(listener));
    }
    // A listener that ends with its owner.
    template <class T, class F>
    engine::SubscriptionId AddListener(T* owner, F&& listener) {
        return listeners_->Subscribe(owner, std::forward<F>(listener));
    }
    void RemoveListener(engine::SubscriptionId id) { listeners_->Unsubscribe(id); }
    size_t listenerCount() const { return listeners_->Count(); }

    void Invoke();

    static void Reflect(engine::TypeBuilder<PersistentEvent>& t);

private:
    // Shared with a raise under way, which keeps it should the button go during the raise.
    std::shared_ptr<engine::Event<>> listeners_ = std::make_shared<engine::Event<>>();
};
