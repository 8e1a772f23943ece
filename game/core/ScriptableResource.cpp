/*
 * Loads a template by its asset path when first needed and keeps it for later calls, unless
 * GetPrefab is told not to cache.
 */
#include "game/core/ScriptableResource.h"

#include "engine/runtime/Assets.h"
#include "game/core/PoolManager.h"

void ScriptableResource::Reflect(engine::TypeBuilder<ScriptableResource>& t) {
    t.Base<engine::ScriptableObject>()
        .Field("path", &ScriptableResource::path)
        .Field("preloadedCount", &ScriptableResource::preloadedCount);
}

REFLECT_TYPE(ScriptableResource);

engine::GameObject* ScriptableResource::GetPrefab(bool cache) {
    LoadPrefabFromResources();
    engine::GameObject* result = prefab.get();
    if (!cache) prefab = nullptr;
    return result;
}

void ScriptableResource::LoadPrefabFromResources() {
    // An empty path is not looked up, so prefab stays null.
    if (!prefab && !path.empty()) prefab = engine::Assets::LoadTemplate(path);
}

// Calling the pool from here spares the header PoolManager.h, which itself includes that header.
void ScriptableResource::PreloadPool(const engine::Component* prefab, int count) {
    PoolManager::PreloadComponent(prefab, count);
}
