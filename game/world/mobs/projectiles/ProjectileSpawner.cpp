/*
 * Awake settles which colliders to ignore, where shots start and whose attack they carry; Fire
 * relies on all three. Fire takes a shot from the pool, scales it, sets up the ignored pairs,
 * launches it and lastly sets its power. FireToDir turns a direction into a point and goes through
 * Fire as well.
 */
#include "game/world/mobs/projectiles/ProjectileSpawner.h"

#include "engine/core/Random.h"
#include "game/core/PoolManager.h"

void ProjectileSpawner::Awake() {
    bool anyCollider = false;
    for (const auto& c : colliders) anyCollider = anyCollider || c.get();
    // A list holding nothing but null entries counts as empty and is replaced by the enabled
    // colliders found now; colliders added or enabled later are not picked up.
    if (!anyCollider) {
        colliders.clear();
        for (engine::Collider* c : gameObject()->GetComponentsInChildren<engine::Collider>())
            if (c->enabled()) colliders.emplace_back(c);
    }
    if (!useCustomSpawnTransform) spawnTransform = transform();
    if (useAttackDataProvider && attackDataProviderObject)
        attackData = attackDataProviderObject->GetComponent<IAttackData>();
}

engine::Vector3 ProjectileSpawner::GetSpawnPosition() const {
    const engine::Transform* t = spawnTransform ? spawnTransform.get() : transform();
    // This branch leaves spawnOffset out; the offset applies just in the other one.
    if (zeroZspawn) {
        engine::Vector3 p = t->position();
        p.z = 0.0f;
        return p;
    }
    return t->TransformPoint({spawnOffset.x, spawnOffset.y, 0.0f});
}

ProjectileBase* ProjectileSpawner::Fire(engine::Vector3 destination) {
    ProjectileBase* prefab = projectilePrefab.get();
    if (!prefab) return nullptr;
    ProjectileBase* shot = PoolManager::Pool(prefab, GetSpawnPosition(), transform()->rotation());
    if (!shot) return nullptr;
    // A pooled shot may carry the scale of an earlier use, so it is set anew at every firing.
    shot->transform()->SetLocalScale(transform()->lossyScale());
    // Done before the launch, as the shot may start inside the shooter's own colliders.
    shot->IgnoreCollision(colliders);
    // With dispersion.x at 0.5 and a destination x of 10, the shot is aimed between 9.5 and 10.5.
    const float rx = engine::Random::Range(-dispersion.x, dispersion.x);
    const float ry = engine::Random::Range(-dispersion.y, dispersion.y);
    shot->FlyTo({destination.x + rx, destination.y + ry, destination.z});
    if (useAttackDataProvider && attackData) shot->SetAttackPower(attackData->Attack());
    return shot;
}

ProjectileBase* ProjectileSpawner::FireToDir(engine::Vector3 direction) {
    // The scatter is added to the end point, so the same dispersion turns a short direction
    // further than a long one.
    return Fire(GetSpawnPosition() + direction);
}

void ProjectileSpawner::Reflect(engine::TypeBuilder<ProjectileSpawner>& t) {
    t.Base<engine::Behaviour>()
        .Field("dispersion", &ProjectileSpawner::dispersion)
        .Field("zeroZspawn", &ProjectileSpawner::zeroZspawn)
        .Field("spawnOffset", &ProjectileSpawner::spawnOffset)
        .Field("useCustomSpawnTransform", &ProjectileSpawner::useCustomSpawnTransform)
        .Field("spawnTransform", &ProjectileSpawner::spawnTransform)
        .Field("projectilePrefab", &ProjectileSpawner::projectilePrefab)
        .Field("useAttackDataProvider", &ProjectileSpawner::useAttackDataProvider)
        .Field("attackDataProviderObject", &ProjectileSpawner::attackDataProviderObject)
        .Field("colliders", &ProjectileSpawner::colliders);
}

REFLECT_TYPE(ProjectileSpawner);
