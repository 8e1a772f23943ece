/*
 * Times the shots at the knife from one timestamp, lastShotTime, which serves both the reload and
 * the attack cool-down. Init has to run first, since it squares the radii and picks the point
 * distances are measured from. UpdateAI then checks the knife, the reload and the ring in that
 * order, and hands the shot to AttackTarget, which a subclass may replace.
 */
#include "game/world/mobs/projectiles/ProjectileFiringAIModule.h"

#include "engine/physics/RigidBody.h"
#include "engine/runtime/Time.h"
#include "game/knife/Knife.h"
#include "game/knife/KnifeController.h"
#include "game/world/mobs/projectiles/ProjectileSpawner.h"

void ProjectileFiringAIModule::Init(BaseMob*) {
    reloaded = true;
    // Squared once here to spare a square root per update; a radius changed later has no effect
    // until Init runs again.
    maxSqrAttackRadius = maxAttackRadius * maxAttackRadius;
    minSqrAttackRadius = minAttackRadius * minAttackRadius;
    ProjectileSpawner* spawner = projectileSpawner.get();
    searchCenter = considerDistanceFromSpawner && spawner ? spawner->transform() : transform();
}

void ProjectileFiringAIModule::UpdateAI() {
    Knife* knife = knifeController ? knifeController->GetKnife() : nullptr;
    if (!knife || !knife->rigidbody) {
        targetSeen = false;
        return;
    }
    const double now = engine::Time::time;
    if (!targetSeen) {
        // The sighting counts as a shot, which starts the first wait. Losing the knife clears
        // targetSeen, so the wait starts over when it returns.
        lastShotTime = now;
        targetSeen = true;
    }
    const engine::Vector3 aim = knife->rigidbody->worldCenterOfMass();
    const engine::Transform* center = searchCenter ? searchCenter.get() : transform();
    const float s = (aim - center->position()).sqrMagnitude();
    if (!reloaded) {
        // Both cool-downs run from the same shot, so the longer one rules: with a reload of 1
        // second and an attack cool-down of 3, OnReload comes at 1 and the next shot at 3 or
        // later.
        if (now - lastShotTime < reloadCooldown) return;
        reloaded = true;
        OnReload.Invoke();
    }
    if (now - lastShotTime >= attackCooldown && s >= minSqrAttackRadius && s <= maxSqrAttackRadius) {
        AttackTarget(aim);
        lastShotTime = now;
        reloaded = false;
        OnAttack.Invoke();
    }
}

void ProjectileFiringAIModule::AttackTarget(engine::Vector3 targetPos) {
    if (ProjectileSpawner* spawner = projectileSpawner.get()) spawner->Fire(targetPos);
}

void ProjectileFiringAIModule::Reflect(engine::TypeBuilder<ProjectileFiringAIModule>& t) {
    t.Base<MobAIModuleBase>()
        .Interface<IAttackData>()
        .Field("attackPower", &ProjectileFiringAIModule::attackPower)
        .Field("reloadCooldown", &ProjectileFiringAIModule::reloadCooldown)
        .Field("attackCooldown", &ProjectileFiringAIModule::attackCooldown)
        .Field("maxAttackRadius", &ProjectileFiringAIModule::maxAttackRadius)
        .Field("minAttackRadius", &ProjectileFiringAIModule::minAttackRadius)
        .Field("projectileSpawner", &ProjectileFiringAIModule::projectileSpawner)
        .Field("considerDistanceFromSpawner", &ProjectileFiringAIModule::considerDistanceFromSpawner)
        .Field("OnAttack", &ProjectileFiringAIModule::OnAttack)
        .Field("OnReload", &ProjectileFiringAIModule::OnReload)
        .Inject("knifeController", &ProjectileFiringAIModule::knifeController);
}

REFLECT_TYPE(ProjectileFiringAIModule);
