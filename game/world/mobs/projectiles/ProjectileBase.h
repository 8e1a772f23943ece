#pragma once
// The pooled body of everything mobs and turrets shoot. A shot ignores its shooter's colliders
// while it flies; the pairs are undone when it goes back to its pool, so the next shooter's
// shot meets the first shooter again.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Collider.h"
#include "game/core/PoolableBehaviour.h"
#include "game/world/objects/IProjectile.h"

class ProjectileBase : public PoolableBehaviour, public IProjectile {
public:
    engine::Ref<engine::Collider> collider;

    virtual void FlyTo(engine::Vector3 pos) = 0;
    virtual void SetAttackPower(int attack) = 0;
    // Contacts between collider and each of these are ignored until the shot is pooled.
    void IgnoreCollision(const std::vector<engine::Ref<engine::Collider>>& colliders);
    // The pairs made by IgnoreCollision that still hold (for checks).
    size_t IgnoredCount() const { return ignored_.size(); }

    static void Reflect(engine::TypeBuilder<ProjectileBase>& t);

protected:
    // Undoes the ignored pairs and pools the object.
    void ReturnToPool();

private:
    void RestoreCollisions();

    std::vector<engine::Ref<engine::Collider>> ignored_;
};
