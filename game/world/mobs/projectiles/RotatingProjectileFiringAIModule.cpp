/*
 * Splits the base module's shot in two: the base decides when to attack, AttackTarget merely sets
 * an animator trigger, and AttackAnimationEvent later fires the spawner. Meanwhile UpdateAI keeps
 * the tower's angle in towerAngle and writes it to rotationRoot. The base's cool-down starts at
 * the trigger, not when the shot leaves.
 */
#include "game/world/mobs/projectiles/RotatingProjectileFiringAIModule.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Vector2.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/Time.h"
#include "game/knife/Knife.h"
#include "game/knife/KnifeController.h"
#include "game/world/mobs/BaseMob.h"
#include "game/world/mobs/projectiles/ProjectileSpawner.h"

void RotatingProjectileFiringAIModule::Init(BaseMob* mob) {
    ProjectileFiringAIModule::Init(mob);
    if (mob) mob->Damaged.Subscribe(this, &RotatingProjectileFiringAIModule::HandleDamage);
}

void RotatingProjectileFiringAIModule::HandleDamage(DamagableObject*, DamageData) {
    Trigger("Damage");
}

void RotatingProjectileFiringAIModule::UpdateAI() {
    // Runs first because it refreshes the TargetSeen result used below.
    ProjectileFiringAIModule::UpdateAI();
    engine::Transform* root = rotationRoot.get();
    if (!root) return;
    Knife* knife = knifeController ? knifeController->GetKnife() : nullptr;
    if (knife && knife->rigidbody && TargetSeen()) {
        const engine::Vector3 right = root->right();
        const engine::Vector3 toKnife = knife->rigidbody->worldCenterOfMass() - root->position();
        const float a = engine::Vector2::SignedAngle({right.x, right.y}, {toKnife.x, toKnife.y});
        const float sign = a > 0.0f ? 1.0f : (a < 0.0f ? -1.0f : 0.0f);
        // The step is rotationSpeed per second for a difference of one degree or more and shrinks
        // in proportion below that: at speed 90 and a frame of 0.02 seconds it is 1.8 degrees for
        // a difference of 30, but 0.9 for 0.5.
        towerAngle -= std::min(1.0f, std::fabs(a)) * sign * engine::Time::deltaTime * rotationSpeed;
        // std::clamp needs its low bound not above its high one; if maxAngle is below minAngle,
        // the tower is held at minAngle.
        towerAngle = std::clamp(towerAngle, minAngle, std::max(minAngle, maxAngle));
    }
    engine::Vector3 euler = root->localEulerAngles();
    // Written with or without a knife, so a z rotation given to the root elsewhere lasts no longer
    // than the next update.
    euler.z = towerAngle;
    root->SetLocalEulerAngles(euler);
}

void RotatingProjectileFiringAIModule::AttackTarget(engine::Vector3) {
    Trigger("Attack");
}

void RotatingProjectileFiringAIModule::AttackAnimationEvent() {
    ProjectileSpawner* spawner = projectileSpawner.get();
    engine::Transform* root = rotationRoot.get();
    // The direction is read when the event arrives, so the shot follows where the tower points
    // then, not where the knife was at the trigger.
    if (spawner && root) spawner->FireToDir(root->right());
}

void RotatingProjectileFiringAIModule::Trigger(const char* name) {
    if (engine::Animator* a = animator.get()) a->SetTrigger(name);
}

void RotatingProjectileFiringAIModule::Reflect(engine::TypeBuilder<RotatingProjectileFiringAIModule>& t) {
    t.Base<ProjectileFiringAIModule>()
        .Field("rotationSpeed", &RotatingProjectileFiringAIModule::rotationSpeed)
        .Field("minAngle", &RotatingProjectileFiringAIModule::minAngle)
        .Field("maxAngle", &RotatingProjectileFiringAIModule::maxAngle)
        .Field("rotationRoot", &RotatingProjectileFiringAIModule::rotationRoot)
        .Field("animator", &RotatingProjectileFiringAIModule::animator)
        .Method("AttackAnimationEvent", &RotatingProjectileFiringAIModule::AttackAnimationEvent);
}

REFLECT_TYPE(RotatingProjectileFiringAIModule);
