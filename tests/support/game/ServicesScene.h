#pragma once
// A container scene as the main scene holds one: an inactive object with the container
// first, then the manager components a test names, woken together. The container makes
// the main scene's plain services unless the test names others.
#include <string>
#include <vector>

#include "engine/runtime/GameObject.h"
#include "game/core/DIContainer.h"

namespace testing_support {

class ServicesScene {
public:
    // The object holding the container, in `scene` (the active scene when none).
    explicit ServicesScene(const std::string& name = "Managers", engine::Scene* scene = nullptr);

    // A manager component after the container's; it wakes with the object.
    template <class T>
    T* Add() {
        return object_->AddComponent<T>();
    }
    // A tuning asset the container registers under its run-time type.
    ServicesScene& Register(engine::ScriptableObject* asset);
    // The plain services by type name, in place of the main scene's.
    ServicesScene& PlainServices(std::vector<std::string> names);
    // Wakes the object: the container registers, then the managers wake in the order added.
    DIContainer* Wake();

    engine::GameObject* object() const { return object_; }
    DIContainer* container() const { return container_; }

    // The plain services named by the main scene's container.
    static const std::vector<std::string>& MainPlainServices();

private:
    engine::GameObject* object_ = nullptr;
    DIContainer* container_ = nullptr;
};

}  // namespace testing_support
