#pragma once
// An editor-wired reaction: a list of persistent calls, each a target (an object or one of its
// components) and a method name called through reflection with no argument or one from data.
// Runtime listeners may be added too; they run after the persistent calls.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/render/AnimationClip.h"

struct PersistentCall {
    // A component, or a game object: then every component of it that has the method is called.
    engine::Ref<engine::Object> target;
    std::string method;
    engine::AnimationArgument argument;  // None for methods without an argument

    // False when the target is gone or nothing of it has the method (warned once per call).
    // A game object target also answers "SetActive" itself.
    bool Invoke() const;

    static void Reflect(engine::TypeBuilder<PersistentCall>& t);

private:
    mutable bool warned = false;
};

class SceneEvent {
public:
    std::vector<PersistentCall> calls;

    SceneEvent() = default;
    // Copies take the persistent calls, not the runtime listeners.
    SceneEvent(const SceneEvent& other) : calls(other.calls) {}
    SceneEvent& operator=(const SceneEvent& other);

    void AddPersistentCall(engine::Object* target, std::string method,
                           engine::AnimationArgument argument = {});
    engine::SubscriptionId AddListener(std::function<void()> listener) {
        return listeners.Subscribe(std::move(listener));
    }
    void RemoveListener(engine::SubscriptionId id) { listeners.Unsubscribe(id); }
    // The persistent calls in order, then the runtime listeners.
    void Invoke();

    static void Reflect(engine::TypeBuilder<SceneEvent>& t);

private:
    engine::Event<> listeners;
};
