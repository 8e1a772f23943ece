#pragma once
// Component: a part of one GameObject. Behaviour adds `enabled` and receives the
// lifecycle calls; every override is optional.
#include <concepts>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/SubscriptionList.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class Collision;
class Routine;
struct RoutineHandle;

class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;
    // The reflection of this component's own type (set when it is created).
    const TypeInfo* type() const { return type_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    static void Reflect(TypeBuilder<Component>&) {}

protected:
    // Non-behaviour components hear activation through these (colliders, renderers).
    virtual void OnActivated() {}
    virtual void OnDeactivated() {}
    virtual void OnRemoved() {}

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool removing_ = false;  // its removal has begun; a second one is ignored
};

// c as a T, as dynamic_cast gives it (none for none); remembered per (component type, T) so steady
// lookups compare type ids instead of walking the class tree.
template <class T>
T* ComponentCast(Component* c) {
    if constexpr (std::is_same_v<T, Component>) {
        return c;
    } else {
        if (!c) return nullptr;
        if (const TypeInfo* type = c->type()) return type->template Cast<T>(c);
        return dynamic_cast<T*>(c);
    }
}

template <class T>
const T* ComponentCast(const Component* c) {
    return ComponentCast<T>(const_cast<Component*>(c));
}

class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Routines started here stop when the object deactivates or is destroyed,
    // not when the behaviour is only disabled. On an inactive object nothing starts
    // (a warning is logged) and the handle is empty.
    RoutineHandle StartRoutine(Routine routine);
    // As StartRoutine, and the routine also ends, unresumed, once `subject` is destroyed
    // (a shared runner working for another object).
    RoutineHandle StartRoutineFor(Routine routine, const Object* subject);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // A handler that hears the event while this behaviour is enabled: subscribe in OnEnable
    // (or later while enabled); every such subscription ends when it is disabled, deactivated
    // or destroyed, just before OnDisable. Subscriptions for the whole life of the behaviour
    // are made in Awake with event.Subscribe(this, ...), which ends with the behaviour.
    template <class T, class R, class... P, class... Args>
    SubscriptionId SubscribeWhileEnabled(Event<Args...>& event, R (T::*handler)(P...)) {
        return whileEnabled_.Subscribe(event, static_cast<T*>(this), handler);
    }
    template <class F, class... Args>
    SubscriptionId SubscribeWhileEnabled(Event<Args...>& event, F&& handler) {
        return whileEnabled_.Subscribe(event, this, std::forward<F>(handler));
    }

    // Lifecycle, called by the world and the Player.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    // Physics callbacks on the body's object and on the collider's own object.
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    // A renderer on this object became visible or invisible to every camera.
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}

    static void Reflect(TypeBuilder<Behaviour>& t);

    // Called with each behaviour just before its Awake (the game fills injected fields
    // there), so no Awake has to ask for them first. None by default.
    using AwakeHook = void (*)(Behaviour*);
    static void SetBeforeAwake(AwakeHook hook);
    static AwakeHook beforeAwake();

    // The frame calls a type overrides, found when its reflection is built; the world
    // calls only those. A call it cannot inspect (declared private) counts as overridden.
    enum FrameCall : unsigned { CallsFixedUpdate = 1u, CallsUpdate = 2u, CallsLateUpdate = 4u };
    template <class T>
    static constexpr unsigned OverridesOf() {
        using Default = void (Behaviour::*)();
        unsigned calls = 0;
        if constexpr (!requires { { &T::FixedUpdate } -> std::same_as<Default>; }) calls |= CallsFixedUpdate;
        if constexpr (!requires { { &T::Update } -> std::same_as<Default>; }) calls |= CallsUpdate;
        if constexpr (!requires { { &T::LateUpdate } -> std::same_as<Default>; }) calls |= CallsLateUpdate;
        return calls;
    }

private:
    friend class World;
    friend class GameObject;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool startQueued_ = false;
    bool updating_ = false;  // in the world's frame-call lists
    unsigned frameCalls_ = 0;  // FrameCall bits of its type
    size_t slot_ = static_cast<size_t>(-1);  // index in the world's behaviour list
    uint64_t order_ = 0;                     // creation number: the order of frame calls
    SubscriptionList whileEnabled_;          // ended by the world before OnDisable
};

}  // namespace engine

// The lookups above are defined with GameObject. Transform.h includes it itself
// once Transform is complete, since GameObject's inline lookups walk transforms.
#ifndef ENGINE_TRANSFORM_HEADER_OPEN
#include "engine/runtime/GameObject.h"
#endif
