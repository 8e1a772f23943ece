#pragma once
// A barrel that catches fire once its health is low enough and explodes a while later, or at
// once when hit again hard enough; hard knocks hurt it too. The blast is whatever OnExplode does.
#include "engine/core/Object.h"
#include "engine/runtime/Routine.h"
#include "game/core/PoolableParticles.h"
#include "game/world/damage/DamagableObject.h"
#include "game/world/objects/SceneEvent.h"

class Barrel : public DamagableObject {
public:
    static constexpr float COLLISION_TIME_THRESH = 0.2f;  // seconds between contact damages

    int selfDestructAfterHp = 1;
    float selfDestructionTime = 0.0f;
    float collisionSpeedThresh = 0.0f;  // units per second
    int collisionDamage = 0;
    engine::Ref<PoolableParticles> selfDestructionEffect;
    SceneEvent OnExplode;

    void ApplyDamage(DamageData damage) override;
    void OnDie() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    static void Reflect(engine::TypeBuilder<Barrel>& t);

private:
    engine::Routine SelfDestruction();

    double lastCollisionTime = 0.0;
};
