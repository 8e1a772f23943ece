#pragma once
// Pools of reusable scene objects, one last-in-first-out stack per template. Done
// objects are deactivated and stacked instead of destroyed; the next request for
// the same template reuses the one stacked last. The pool only holds handles:
// objects stay in their scene, and one that dies with its scene is dropped when taken.
// Taking and pushing allocate nothing once a template's stack exists.
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Scene.h"
#include "game/core/IPoolable.h"
#include "game/core/ScriptablePrefab.h"
#include "game/core/ScriptableResource.h"

class PoolManager {
public:
    // Where a new or reused object is put before it is activated.
    struct Placement {
        bool place = false;
        engine::Vector3 position;
        engine::Quaternion rotation = engine::Quaternion::identity();
    };

    template <class T>
    static T* Pool(const T* prefab) {
        return Take(prefab, {});
    }
    template <class T>
    static T* Pool(const T* prefab, engine::Vector3 position, engine::Quaternion rotation) {
        return Take(prefab, {true, position, rotation});
    }
    // Pops the top of that template's stack only; never creates.
    template <class T>
    static T* Pool(uint64_t prefabId) {
        return CheckType<T>(PopById(prefabId));
    }
    template <class T>
    static T* Pool(const T* prefab, engine::Transform* parent, bool worldPosStays) {
        return Reparented(Take(prefab, {}), parent, worldPosStays);
    }
    // Taken, detached to the root and moved into the scene.
    template <class T>
    static T* Pool(const T* prefab, engine::Scene* scene) {
        T* taken = Take(prefab, {});
        if (taken) MoveToScene(taken, scene);
        return taken;
    }
    template <class T>
    static T* Pool(const ScriptablePrefab* asset) {
        return asset ? Pool(asset->GetPrefab<T>()) : nullptr;
    }
    template <class T>
    static T* Pool(const ScriptablePrefab* asset, engine::Transform* parent, bool worldPosStays) {
        return asset ? Pool(asset->GetPrefab<T>(), parent, worldPosStays) : nullptr;
    }
    template <class T>
    static T* Pool(const ScriptablePrefab* asset, engine::Vector3 position, engine::Quaternion rotation) {
        return asset ? Pool(asset->GetPrefab<T>(), position, rotation) : nullptr;
    }
    // Loads the asset's template on first use.
    template <class T>
    static T* Pool(ScriptableResource* asset) {
        return asset ? Pool(asset->GetPoolablePrefab<T>()) : nullptr;
    }
    template <class T>
    static T* Pool(ScriptableResource* asset, engine::Transform* parent, bool worldPosStays) {
        return asset ? Pool(asset->GetPoolablePrefab<T>(), parent, worldPosStays) : nullptr;
    }
    // The template at an asset path ("templates/Knife").
    template <class T>
    static T* Pool(std::string_view resourcePath) {
        engine::GameObject* prefab = LoadTemplate(resourcePath);
        return prefab ? Pool(prefab->GetComponent<T>()) : nullptr;
    }

    // Fills the template's stack up to count objects.
    template <class T>
    static void Preload(const T* prefab, int count) {
        PreloadComponent(prefab, count);
    }

    template <class T>
    static void Push(T* obj) {
        PushComponent(obj);
    }
    // Re-parented keeping its world position, then pushed.
    template <class T>
    static void Push(T* obj, engine::Transform* parent) {
        if (!obj) return;
        obj->transform()->SetParent(parent, true);
        PushComponent(obj);
    }
    // Detached to the root, pushed, then moved into the scene.
    template <class T>
    static void Push(T* obj, engine::Scene* scene) {
        PushComponentToScene(obj, scene);
    }
    // Into the main scene, so the object outlives level scenes. Without an application
    // controller nothing happens and the object stays active where it is.
    template <class T>
    static void PushToMainSceneRoot(T* obj) {
        PushComponentToMainSceneRoot(obj);
    }
    // Every PoolableBehaviour on the component's object and below, inactive ones included.
    static void PushAllChilds(engine::Component* component, bool ignoreSelf);
    // Each root of the scene that carries a PoolableBehaviour on itself.
    static void PushAllRoots(engine::Scene* scene);

    // The template's stack size; 0 when it has none (for checks and tests).
    static size_t StackSize(uint64_t prefabId);

    // Type-erased halves of the operations above.
    static engine::Component* TakeComponent(const engine::Component* prefab, const Placement& placement,
                                            bool (*isT)(const engine::Component*));
    static engine::Component* PopById(uint64_t prefabId);
    static void PreloadComponent(const engine::Component* prefab, int count);
    static void PushComponent(engine::Component* obj);
    static void PushComponentToScene(engine::Component* obj, engine::Scene* scene);
    static void PushComponentToMainSceneRoot(engine::Component* obj);

private:
    template <class T>
    static T* Take(const T* prefab, const Placement& placement) {
        static_assert(std::is_base_of_v<IPoolable, T>, "pooled components implement IPoolable");
        auto isT = [](const engine::Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
        return static_cast<T*>(TakeComponent(prefab, placement, isT));
    }
    template <class T>
    static T* CheckType(engine::Component* c) {
        if (!c) return nullptr;
        T* typed = dynamic_cast<T*>(c);
        if (!typed) ThrowWrongType();
        return typed;
    }
    template <class T>
    static T* Reparented(T* obj, engine::Transform* parent, bool worldPosStays) {
        if (obj) obj->transform()->SetParent(parent, worldPosStays);
        return obj;
    }
    static void MoveToScene(engine::Component* obj, engine::Scene* scene);
    static engine::GameObject* LoadTemplate(std::string_view path);
    [[noreturn]] static void ThrowWrongType();
};
