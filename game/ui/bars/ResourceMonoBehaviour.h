#pragma once
// Holds a template that is loaded and instantiated under this object only when first needed
// (the in-level host keeps the boss display so).
#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"

class ScriptableResource;

class ResourceMonoBehaviour : public engine::Behaviour {
public:
    engine::Ref<ScriptableResource> win;  // names the template

    // The instance's component T; nothing while there is no instance.
    template <class T>
    T* Get() const {
        return instantiatedObject ? instantiatedObject->GetComponent<T>() : nullptr;
    }
    // Loads and instantiates the template when there is no instance yet, then Get.
    template <class T>
    T* GetOrLoad() {
        Load();
        return Get<T>();
    }
    // Tells the instance to release its things, then destroys and forgets it.
    void Unload();

    engine::GameObject* Instance() const { return instantiatedObject.get(); }

    static void Reflect(engine::TypeBuilder<ResourceMonoBehaviour>& t);

private:
    void Load();

    engine::Ref<engine::GameObject> instantiatedObject;
};
