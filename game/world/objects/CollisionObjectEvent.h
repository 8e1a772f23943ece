#pragma once
// Raises an editor-wired event when the knife sticks into the receiver on its object.
#include "engine/runtime/Component.h"
#include "game/world/objects/CollisionObject.h"
#include "game/world/objects/SceneEvent.h"

class CollisionObjectEvent : public engine::Behaviour {
public:
    SceneEvent OnStuck;

    void OnEnable() override;

    static void Reflect(engine::TypeBuilder<CollisionObjectEvent>& t);

private:
    void HandleCollided(CollisionInfo info);

    engine::Ref<CollisionObject> collisionObject;  // found at enable
};
