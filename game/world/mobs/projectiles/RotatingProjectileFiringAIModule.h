#pragma once
// A firing module on a turning tower: the attack animation fires along the tower's right axis
// (AttackAnimationEvent), the tower turns with the knife within its angle limits, and each hit
// on the mob plays the damage animation.
#include "engine/core/Object.h"
#include "engine/render/Animator.h"
#include "game/world/mobs/projectiles/ProjectileFiringAIModule.h"
#include "game/world/objects/DamageData.h"

class DamagableObject;

class RotatingProjectileFiringAIModule : public ProjectileFiringAIModule {
public:
    float rotationSpeed = 0.0f;  // degrees per second
    float minAngle = 0.0f;       // degrees
    float maxAngle = 0.0f;
    engine::Ref<engine::Transform> rotationRoot;
    engine::Ref<engine::Animator> animator;

    float TowerAngle() const { return towerAngle; }

    void Init(BaseMob* mob) override;
    void UpdateAI() override;
    // Only starts the attack animation; the shot leaves on its event.
    void AttackTarget(engine::Vector3 targetPos) override;
    void AttackAnimationEvent();

    static void Reflect(engine::TypeBuilder<RotatingProjectileFiringAIModule>& t);

private:
    void HandleDamage(DamagableObject* mob, DamageData damage);
    void Trigger(const char* name);

    float towerAngle = 0.0f;
};
