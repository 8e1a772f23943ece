/*
 * Records the collider pairs a shot ignores, so that ReturnToPool can undo exactly those before
 * the object is reused.
 */
#include "game/world/mobs/projectiles/ProjectileBase.h"

#include "engine/physics/Physics.h"

void ProjectileBase::IgnoreCollision(const std::vector<engine::Ref<engine::Collider>>& colliders) {
    engine::Collider* own = collider.get();
    if (!own) return;
    for (const auto& ref : colliders) {
        engine::Collider* other = ref.get();
        // Null entries and the shot's own collider are left out, so the list holds just the pairs
        // really made.
        if (!other || other == own) continue;
        engine::Physics::IgnoreCollision(own, other, true);
        ignored_.push_back(ref);
    }
}

void ProjectileBase::ReturnToPool() {
    // Must come before PushToPool, or the shot could be taken again with old pairs still ignored.
    RestoreCollisions();
    PushToPool();
}

void ProjectileBase::RestoreCollisions() {
    engine::Collider* own = collider.get();
    for (const auto& ref : ignored_)
        if (own && ref.get()) engine::Physics::IgnoreCollision(own, ref.get(), false);
    ignored_.clear();  // keeps its capacity for the next flight
}

void ProjectileBase::Reflect(engine::TypeBuilder<ProjectileBase>& t) {
    t.Base<PoolableBehaviour>().Interface<IProjectile>().Field("collider", &ProjectileBase::collider);
}

REFLECT_TYPE(ProjectileBase);
