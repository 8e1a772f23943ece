/*
 * Creates the template's instance on demand and keeps the only record of it here, so Load and
 * Unload can be repeated in turn.
 */
#include "game/ui/bars/ResourceMonoBehaviour.h"

#include "engine/runtime/Instantiate.h"
#include "engine/runtime/World.h"
#include "game/core/ScriptableResource.h"
#include "game/ui/bars/IResourceMonoBehaviour.h"

REFLECT_TYPE(ResourceMonoBehaviour);

void ResourceMonoBehaviour::Reflect(engine::TypeBuilder<ResourceMonoBehaviour>& t) {
    t.Base<engine::Behaviour>().Field("win", &ResourceMonoBehaviour::win);
}

void ResourceMonoBehaviour::Load() {
    // When no instance comes of it, the reference stays empty and the next GetOrLoad tries again.
    if (instantiatedObject || !win) return;
    engine::GameObject* prefab = win->GetPrefab();
    if (!prefab) return;
    instantiatedObject = engine::Instantiate(prefab, transform());
}

void ResourceMonoBehaviour::Unload() {
    engine::GameObject* instance = instantiatedObject.get();
    if (!instance) return;
    // Components release their things first, while the instance still exists.
    for (engine::Component* component : instance->GetComponents<engine::Component>())
        if (auto* releasing = dynamic_cast<IResourceMonoBehaviour*>(component)) releasing->Unload();
    engine::Destroy(instance);
    instantiatedObject = {};
}
