#pragma once
// Instantiate: deep-copies an object tree with its components and reflected
// fields. References inside the copied tree point to the copies; references
// outside it stay as they were.
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/runtime/GameObject.h"

namespace engine {

struct InstantiateOptions {
    Transform* parent = nullptr;
    bool hasPose = false;  // place at position/rotation (world space) instead of the template's local pose
    Vector3 position;
    Quaternion rotation = Quaternion::identity();
    Scene* scene = nullptr;  // when there is no parent; the active scene if null
};

// Returns the copy of `original`; `map` (optional) receives every original -> copy pair.
GameObject* Instantiate(const GameObject* original, const InstantiateOptions& options, CopyContext* map = nullptr);

inline GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr) {
    return Instantiate(original, InstantiateOptions{parent});
}
inline GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                               Transform* parent = nullptr) {
    return Instantiate(original, InstantiateOptions{parent, true, position, rotation});
}

// Copies the component's object and returns the matching component of the copy.
template <class T>
T* Instantiate(const T* original, const InstantiateOptions& options) {
    if (!original) return nullptr;
    CopyContext map;
    Instantiate(original->gameObject(), options, &map);
    return dynamic_cast<T*>(map.Find(original));
}
template <class T>
    requires std::is_base_of_v<Component, T>
T* Instantiate(const T* original, Transform* parent = nullptr) {
    return Instantiate(original, InstantiateOptions{parent});
}
template <class T>
    requires std::is_base_of_v<Component, T>
T* Instantiate(const T* original, Vector3 position, Quaternion rotation, Transform* parent = nullptr) {
    return Instantiate(original, InstantiateOptions{parent, true, position, rotation});
}

}  // namespace engine
