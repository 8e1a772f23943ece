#pragma once
// Components below an object that are active by their own flags. While an object is being
// activated, the engine marks its children active in the hierarchy only after the object's
// own components have woken, so creation steps cannot rely on activeInHierarchy below them.
#include <type_traits>
#include <vector>

#include "engine/runtime/GameObject.h"

class ActiveHierarchy {
public:
    // Every object from go up to (not including) root is active by its own flag.
    static bool IsActiveBelow(const engine::GameObject* go, const engine::GameObject* root) {
        for (const engine::Transform* t = go->transform(); t && t->gameObject() != root; t = t->parent())
            if (!t->gameObject()->activeSelf()) return false;
        return true;
    }
    // The T components of root and below whose objects are active below root; T may be an
    // interface that components implement.
    template <class T>
    static std::vector<T*> GetComponents(const engine::GameObject* root) {
        std::vector<T*> found = root->GetComponentsInChildren<T>(true);
        std::erase_if(found, [root](const T* c) { return !IsActiveBelow(ObjectOf(c), root); });
        return found;
    }

private:
    template <class T>
    static const engine::GameObject* ObjectOf(const T* c) {
        if constexpr (std::is_base_of_v<engine::Component, T>)
            return c->gameObject();
        else
            return dynamic_cast<const engine::Component*>(c)->gameObject();
    }
};
