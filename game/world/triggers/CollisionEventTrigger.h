#pragma once
// A contact trigger that raises an editor-wired event.
#include "game/world/objects/SceneEvent.h"
#include "game/world/triggers/AbstractCollisionTrigger.h"

class CollisionEventTrigger : public AbstractCollisionTrigger {
public:
    SceneEvent Collided;

    static void Reflect(engine::TypeBuilder<CollisionEventTrigger>& t);

protected:
    void OnCollision(const engine::Collision& collision) override;
};
