#pragma once
// The turret's body: a hit plays its damage animation, and its death is a timed sequence of
// explosions that bursts it into its fragments.
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Animator.h"
#include "game/world/mobs/BaseMob.h"

class DestructableObjectPart;
class PoolableObjectSpawner;

class TurretMob : public BaseMob {
public:
    engine::Ref<engine::Animator> animator;
    float explosionForce = 0.0f;
    float explosionRadius = 0.0f;
    std::vector<engine::Ref<DestructableObjectPart>> destructableParts;
    engine::Ref<PoolableObjectSpawner> baseExplosionSpawner;
    engine::Ref<PoolableObjectSpawner> turretExplosionSpawner;
    engine::Ref<PoolableObjectSpawner> hydroExplosionSpawner;

    void OnEnable() override;
    void ApplyDamage(DamageData damage) override;
    // deathTime in all: 0.3, 0.3, 0.1 and 0.3 of it between the steps.
    engine::Routine DieRoutine() override;

    static void Reflect(engine::TypeBuilder<TurretMob>& t);

private:
    void Trigger(const char* name);
    static void SpawnAndHide(PoolableObjectSpawner* spawner, bool hide);
};
