#pragma once
// Component: a part of one GameObject. Behaviour adds `enabled` and receives the
// lifecycle calls; every override is optional.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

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

class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Routines started here stop when the object deactivates or is destroyed,
    // not when the behaviour is only disabled.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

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

private:
    friend class World;
    friend class GameObject;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool startQueued_ = false;
    size_t slot_ = static_cast<size_t>(-1);  // index in the world's behaviour list
};

}  // namespace engine

// The lookups above are defined with GameObject. Transform.h includes it itself
// once Transform is complete, since GameObject's inline lookups walk transforms.
#ifndef ENGINE_TRANSFORM_HEADER_OPEN
#include "engine/runtime/GameObject.h"
#endif
