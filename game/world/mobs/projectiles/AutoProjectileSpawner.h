#pragma once
// Fires volleys on a fixed cycle along a world direction, from its start until its object is
// switched off; the delays are read once, when the component is made.
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"

class ProjectileSpawner;

class AutoProjectileSpawner : public engine::Behaviour {
public:
    int fireCount = 1;       // shots per volley
    float fireDelay = 0.5f;  // seconds after each shot
    float reloadTime = 5.0f; // seconds after a volley
    engine::Vector2 fireDirection = {1.0f, 0.0f};
    engine::Ref<ProjectileSpawner> spawner;

    void Awake() override;
    void Start() override;

    static void Reflect(engine::TypeBuilder<AutoProjectileSpawner>& t);

private:
    engine::Routine FireRoutine();

    float fireDelayWait_ = 0.5f;
    float reloadWait_ = 5.0f;
};
