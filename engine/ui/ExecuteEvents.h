#pragma once
// ExecuteEvents: finds and calls event handlers on objects.
#include "engine/runtime/GameObject.h"

namespace engine {

class ExecuteEvents {
public:
    // Whether an enabled component of `go` implements I.
    template <class I>
    static bool CanHandle(const GameObject* go) {
        if (!go || !go->activeInHierarchy()) return false;
        const auto& list = go->components();
        for (size_t i = 0; i < list.size(); ++i)
            if (dynamic_cast<const I*>(list[i].get()) && Usable(list[i].get())) return true;
        return false;
    }

    // The nearest object at or above `go` that handles I, or null.
    template <class I>
    static GameObject* GetEventHandler(GameObject* go) {
        for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
            if (CanHandle<I>(t->gameObject())) return t->gameObject();
        return nullptr;
    }

    // Calls `call(handler)` on every enabled component of `go` implementing I; false when none did.
    template <class I, class F>
    static bool Execute(GameObject* go, F&& call) {
        if (!CanHandle<I>(go)) return false;
        auto life = go->lifetime();
        const auto& list = go->components();
        // Handlers may add or remove components or destroy the object; walk by index, and ask
        // whether the object lives before reading its list, which goes with it.
        for (size_t i = 0; life->alive && i < list.size(); ++i) {
            auto* handler = dynamic_cast<I*>(list[i].get());
            if (handler && Usable(list[i].get())) call(*handler);
        }
        return true;
    }

    // Executes on the nearest handler at or above `go`; returns that object or null.
    template <class I, class F>
    static GameObject* ExecuteHierarchy(GameObject* go, F&& call) {
        GameObject* handler = GetEventHandler<I>(go);
        if (handler) Execute<I>(handler, call);
        return handler;
    }

private:
    static bool Usable(const Component* c) {
        auto* b = dynamic_cast<const Behaviour*>(c);
        return !b || b->isActiveAndEnabled();
    }
};

}  // namespace engine
