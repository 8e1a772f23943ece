#pragma once
// A tuning asset that names a template by its asset path and loads it on demand,
// optionally filling its pool ahead of use.
#include <string>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/ScriptableObject.h"

class ScriptableResource : public engine::ScriptableObject {
public:
    std::string path;        // asset path of the template ("templates/Knife")
    int preloadedCount = 0;  // objects put in the pool by Load

    // Loads on demand; with cache false the template is forgotten after this call.
    engine::GameObject* GetPrefab(bool cache = true);
    template <class T>
    T* GetPrefab(bool cache = true) {
        engine::GameObject* go = GetPrefab(cache);
        return go ? go->GetComponent<T>() : nullptr;
    }
    // Loads on demand and keeps the template; what the pools take from.
    template <class T>
    T* GetPoolablePrefab() {
        LoadPrefabFromResources();
        return prefab ? prefab->GetComponent<T>() : nullptr;
    }
    // Only while nothing is loaded: loads, then preloads the pool with preloadedCount objects.
    template <class T>
    void Load() {
        if (prefab) return;
        LoadPrefabFromResources();
        if (preloadedCount > 0 && prefab) PreloadPool(prefab->GetComponent<T>(), preloadedCount);
    }

    static void Reflect(engine::TypeBuilder<ScriptableResource>& t);

private:
    void LoadPrefabFromResources();
    static void PreloadPool(const engine::Component* prefab, int count);

    engine::Ref<engine::GameObject> prefab;  // loaded on demand; not data
};
