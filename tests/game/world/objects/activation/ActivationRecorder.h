#pragma once
// A switchable target for the activation tests: records who activated or deactivated it, in order.
#include <string>
#include <vector>

#include "engine/runtime/GameObject.h"
#include "game/world/objects/ActivatableObject.h"

class ActivationRecorder : public ActivatableObject {
public:
    std::vector<std::string>* log = nullptr;  // shared by several targets to see the order

    void Activate(engine::GameObject* activator) override {
        ActivatableObject::Activate(activator);
        activations.push_back(activator);
        if (log) log->push_back(gameObject()->name() + " on by " + (activator ? activator->name() : "none"));
    }
    void Deactivate(engine::GameObject* deactivator) override {
        deactivations.push_back(deactivator);
        if (log) log->push_back(gameObject()->name() + " off by " + (deactivator ? deactivator->name() : "none"));
    }

    std::vector<engine::GameObject*> activations;
    std::vector<engine::GameObject*> deactivations;

    static ActivationRecorder* Make(const std::string& name, std::vector<std::string>* log = nullptr) {
        auto* r = engine::GameObject::Create(name)->AddComponent<ActivationRecorder>();
        r->log = log;
        return r;
    }
};
