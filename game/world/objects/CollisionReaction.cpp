/*
 * Listens to the receiver's Collided and passes each contact to the virtual React.
 */
#include "game/world/objects/CollisionReaction.h"

// A subclass that overrides Awake must call this one, or nothing subscribes it.
void CollisionReaction::Awake() {
    if (CollisionObject* receiver = collisionObject.get())
        receiver->Collided.Subscribe(this, &CollisionReaction::HandleCollided);
}

void CollisionReaction::Reflect(engine::TypeBuilder<CollisionReaction>& t) {
    t.Base<engine::Behaviour>().Field("collisionObject", &CollisionReaction::collisionObject);
}

REFLECT_TYPE(CollisionReaction);
