#pragma once
// Turns the deaths and hits of the DamagableObject on its object into editor-wired events.
#include "engine/runtime/Component.h"
#include "game/world/objects/SceneEvent.h"

class DamagableObject;

class DamagableObjectEventTrigger : public engine::Behaviour {
public:
    SceneEvent OnDie;
    SceneEvent OnDamage;

    void Awake() override;

    static void Reflect(engine::TypeBuilder<DamagableObjectEventTrigger>& t);
};
