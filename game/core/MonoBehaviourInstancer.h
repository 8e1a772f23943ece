#pragma once
// Creates a component on a fresh object in the main scene, named after the component's type.
#include <string>

#include "engine/runtime/GameObject.h"
#include "game/core/DIContainer.h"

class MonoBehaviourInstancer {
public:
    template <class T>
    static T* Create() {
        return NewObject(DIContainer::FullTypeName(typeid(T)))->AddComponent<T>();
    }

private:
    // In the container's main scene; in the active scene while there is none.
    static engine::GameObject* NewObject(std::string name);
};
