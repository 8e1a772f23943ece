#pragma once
// A tuning asset that names one template object.
#include "engine/runtime/GameObject.h"
#include "engine/runtime/ScriptableObject.h"

class ScriptablePrefab : public engine::ScriptableObject {
public:
    engine::Ref<engine::GameObject> prefab;

    // The template's T component; none without a template.
    template <class T>
    T* GetPrefab() const {
        return prefab ? prefab->GetComponent<T>() : nullptr;
    }

    static void Reflect(engine::TypeBuilder<ScriptablePrefab>& t);
};
