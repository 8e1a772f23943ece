#pragma once
// Base of everything a switch can turn on: doors, platforms, dynamite, further switches.
// Activators pass their own scene object as the one that asks.
#include "engine/runtime/Component.h"
#include "game/world/objects/SceneEvent.h"

class ActivatableObject : public engine::Behaviour {
public:
    SceneEvent OnActivate;

    // The base raises OnActivate.
    virtual void Activate(engine::GameObject* activator);
    virtual void Deactivate(engine::GameObject* deactivator) = 0;

    static void Reflect(engine::TypeBuilder<ActivatableObject>& t);
};
