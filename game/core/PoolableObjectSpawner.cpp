/*
 * Takes a copy of prefab from the pool and puts it, unrotated, at this object's position; without
 * a prefab nothing happens.
 */
#include "game/core/PoolableObjectSpawner.h"

#include "game/core/PoolManager.h"

void PoolableObjectSpawner::Reflect(engine::TypeBuilder<PoolableObjectSpawner>& t) {
    t.Base<engine::Behaviour>()
        .Field("prefab", &PoolableObjectSpawner::prefab)
        .Field("affectScale", &PoolableObjectSpawner::affectScale)
        .Method("Spawn", &PoolableObjectSpawner::Spawn);
}

REFLECT_TYPE(PoolableObjectSpawner);

void PoolableObjectSpawner::Spawn() {
    PoolableBehaviour* spawned =
        PoolManager::Pool(prefab.get(), transform()->position(), engine::Quaternion::identity());
    if (!spawned) return;
    // Set in both cases, because a reused copy still has the scale of its last use.
    spawned->transform()->SetLocalScale(affectScale ? transform()->lossyScale() : engine::Vector3::one());
}
