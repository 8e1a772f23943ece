#pragma once
// Drops a pooled object, unturned, where two bodies touch.
#include "engine/core/Object.h"
#include "game/core/PoolableBehaviour.h"
#include "game/world/triggers/AbstractCollisionTrigger.h"

class CollisionSpawner : public AbstractCollisionTrigger {
public:
    engine::Ref<PoolableBehaviour> prefab;

    static void Reflect(engine::TypeBuilder<CollisionSpawner>& t);

protected:
    void OnCollision(const engine::Collision& collision) override;
};
