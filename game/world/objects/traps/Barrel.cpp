/*
 * Turns damage into a delayed explosion. Outside hits and hard collisions both go through
 * ApplyDamage, which starts SelfDestruction when the barrel is still alive with
 * selfDestructAfterHp health or less. That routine waits and then deals a hit worth the full
 * health, and OnDie cleans up and raises OnExplode.
 */
#include "game/world/objects/traps/Barrel.h"

#include "engine/physics/Collision.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/core/PoolManager.h"

void Barrel::ApplyDamage(DamageData damage) {
    DamagableObject::ApplyDamage(damage);
    if (IsAlive() && Health() <= selfDestructAfterHp) StartRoutine(SelfDestruction());
}

void Barrel::OnCollisionEnter(const engine::Collision& collision) {
    if (!IsAlive()) return;
    // Only a contact that did damage restarts this window. After one at 10.0 s, a contact at 10.1
    // s is ignored and one at 10.25 s can hurt again.
    if (engine::Time::time - lastCollisionTime < COLLISION_TIME_THRESH) return;
    if (collision.relativeVelocity.magnitude() < collisionSpeedThresh) return;
    ApplyDamage(DamageData(collisionDamage, DamagePowerType::Normal, false, engine::Vector3::zero()));
    lastCollisionTime = engine::Time::time;
}

engine::Routine Barrel::SelfDestruction() {
    if (PoolableParticles* effect = selfDestructionEffect.get()) {
        if (PoolableParticles* fire = PoolManager::Pool(effect, transform(), false))
            fire->transform()->SetLocalPosition(engine::Vector3::zero());
    }
    co_await engine::WaitForSeconds(selfDestructionTime);
    ApplyDamage(DamageData(MaxHealth(), DamagePowerType::Normal, false, engine::Vector3::zero()));
}

void Barrel::OnDie() {
    DamagableObject::OnDie();
    // Drops a countdown still waiting when another hit kills the barrel first. OnExplode comes
    // last, so its listeners find the barrel already switched off.
    StopAllRoutines();
    gameObject()->SetActive(false);
    PoolManager::PushAllChilds(this, true);
    OnExplode.Invoke();
}

void Barrel::Reflect(engine::TypeBuilder<Barrel>& t) {
    t.Base<DamagableObject>()
        .Field("selfDestructAfterHp", &Barrel::selfDestructAfterHp)
        .Field("selfDestructionTime", &Barrel::selfDestructionTime)
        .Field("collisionSpeedThresh", &Barrel::collisionSpeedThresh)
        .Field("collisionDamage", &Barrel::collisionDamage)
        .Field("selfDestructionEffect", &Barrel::selfDestructionEffect)
        .Field("OnExplode", &Barrel::OnExplode);
}

REFLECT_TYPE(Barrel);
