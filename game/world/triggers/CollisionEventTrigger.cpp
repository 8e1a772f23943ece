/*
 * Raises its event for each contact the base class lets through, passing on none of the contact's
 * details.
 */
#include "game/world/triggers/CollisionEventTrigger.h"

void CollisionEventTrigger::OnCollision(const engine::Collision&) {
    Collided.Invoke();
}

void CollisionEventTrigger::Reflect(engine::TypeBuilder<CollisionEventTrigger>& t) {
    t.Base<AbstractCollisionTrigger>().Field("Collided", &CollisionEventTrigger::Collided);
}

REFLECT_TYPE(CollisionEventTrigger);
