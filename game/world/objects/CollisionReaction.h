#pragma once
// Base of the components that answer the knife contacts of a receiver: React runs on every
// Collided of collisionObject, subscribed once when the reaction is created.
#include "engine/core/Object.h"
#include "engine/runtime/Component.h"
#include "game/world/objects/CollisionInfo.h"
#include "game/world/objects/CollisionObject.h"

class CollisionReaction : public engine::Behaviour {
public:
    // The receiver listened to; without one the reaction does nothing.
    engine::Ref<CollisionObject> collisionObject;

    virtual void React(CollisionInfo /*collisionInfo*/) {}

    void Awake() override;

    static void Reflect(engine::TypeBuilder<CollisionReaction>& t);

private:
    void HandleCollided(const CollisionInfo& info) { React(info); }
};
