#include "game/core/MonoBehaviourInstancer.h"

#include "game/app/ApplicationController.h"

engine::GameObject* MonoBehaviourInstancer::NewObject(std::string name) {
    auto* application = DIContainer::Get<ApplicationController>();
    return engine::GameObject::Create(std::move(name), application ? application->MainScene() : nullptr);
}
