/*
 * Creates the named object in the container's main scene, before Create adds the component.
 */
#include "game/core/MonoBehaviourInstancer.h"

engine::GameObject* MonoBehaviourInstancer::NewObject(std::string name) {
    return engine::GameObject::Create(std::move(name), DIContainer::MainScene());
}
