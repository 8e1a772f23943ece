/*
 * Takes a copy of the template from the pool for a contact the base class accepts.
 */
#include "game/world/triggers/CollisionSpawner.h"

#include "engine/core/Quaternion.h"
#include "game/core/PoolManager.h"

void CollisionSpawner::OnCollision(const engine::Collision& collision) {
    const PoolableBehaviour* original = prefab.get();
    // Without a template or a contact point nothing spawns, yet the base class still starts its
    // cool-down.
    if (!original || collision.contacts.empty()) return;
    PoolManager::Pool(original, collision.contacts[0].point, engine::Quaternion::identity());
}

void CollisionSpawner::Reflect(engine::TypeBuilder<CollisionSpawner>& t) {
    t.Base<AbstractCollisionTrigger>().Field("prefab", &CollisionSpawner::prefab);
}

REFLECT_TYPE(CollisionSpawner);
