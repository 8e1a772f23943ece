/*
 * Plays the turret's reaction to damage and stages its death. Enabling puts the fragments away, so
 * the turret starts whole; DieRoutine later turns them on and throws them outwards between timed
 * explosions. It ends by raising Destructed and switching the object off.
 */
#include "game/world/mobs/turrets/TurretMob.h"

#include "engine/runtime/GameObject.h"
#include "game/core/PoolManager.h"
#include "game/core/PoolableObjectSpawner.h"
#include "game/world/objects/destructibles/DestructableObjectPart.h"

void TurretMob::OnEnable() {
    BaseMob::OnEnable();
    for (const auto& ref : destructableParts)
        if (DestructableObjectPart* part = ref.get()) part->SetActive(false, false);
}

void TurretMob::ApplyDamage(DamageData damage) {
    BaseMob::ApplyDamage(damage);
    Trigger("Damage");
}

void TurretMob::Trigger(const char* name) {
    if (engine::Animator* a = animator.get()) a->SetTrigger(name);
}

// Spawning comes first, then the spawner's own transform is shrunk to zero scale, which hides what
// hangs below it.
void TurretMob::SpawnAndHide(PoolableObjectSpawner* spawner, bool hide) {
    if (!spawner) return;
    spawner->Spawn();
    if (hide) spawner->transform()->SetLocalScale(engine::Vector3::zero());
}

engine::Routine TurretMob::DieRoutine() {
    // Copied once so that all the waits share one value. With a deathTime of 2 seconds the steps
    // fall at 0.6, 1.2, 1.4 and 2.0 seconds.
    const float d = deathTime;
    Trigger("Dead");
    co_await engine::WaitForSeconds(0.3f * d);
    UnstuckKnives();
    // The animator stops before the fragments are thrown, so it no longer plays while the
    // explosion force moves them.
    if (engine::Animator* a = animator.get()) a->SetEnabled(false);
    // Not hidden yet, because the same spawner is used again for a later blast.
    SpawnAndHide(hydroExplosionSpawner.get(), false);
    // One centre serves every fragment, so they are all pushed away from the same point.
    const engine::Vector3 center = transform()->position();
    for (const auto& ref : destructableParts) {
        DestructableObjectPart* part = ref.get();
        if (!part) continue;
        part->SetActive(true, false);
        part->ApplyExplosionForce(explosionForce, center, explosionRadius);
    }
    co_await engine::WaitForSeconds(0.3f * d);
    SpawnAndHide(turretExplosionSpawner.get(), true);
    co_await engine::WaitForSeconds(0.1f * d);
    SpawnAndHide(hydroExplosionSpawner.get(), true);
    co_await engine::WaitForSeconds(0.3f * d);
    if (PoolableObjectSpawner* s = baseExplosionSpawner.get()) s->Spawn();
    // Listeners run while the object is still active; its children are handed to the pool next and
    // the object is switched off last.
    Destructed.Invoke();
    PoolManager::PushAllChilds(this, true);
    gameObject()->SetActive(false);
}

void TurretMob::Reflect(engine::TypeBuilder<TurretMob>& t) {
    t.Base<BaseMob>()
        .Field("animator", &TurretMob::animator)
        .Field("explosionForce", &TurretMob::explosionForce)
        .Field("explosionRadius", &TurretMob::explosionRadius)
        .Field("destructableParts", &TurretMob::destructableParts)
        .Field("baseExplosionSpawner", &TurretMob::baseExplosionSpawner)
        .Field("turretExplosionSpawner", &TurretMob::turretExplosionSpawner)
        .Field("hydroExplosionSpawner", &TurretMob::hydroExplosionSpawner);
}

REFLECT_TYPE(TurretMob);
