/*
 * Looks up the receiver at each enable and invokes OnStuck for its stuck contacts while this
 * component is enabled.
 */
#include "game/world/objects/CollisionObjectEvent.h"

#include "engine/runtime/GameObject.h"
void CollisionObjectEvent::OnEnable() {
    collisionObject = GetComponent<CollisionObject>();
    if (collisionObject)
        SubscribeWhileEnabled(collisionObject->Collided, &CollisionObjectEvent::HandleCollided);
}

void CollisionObjectEvent::HandleCollided(CollisionInfo info) {
    // Collided also reports contacts that did not stick; those end here.
    if (info.isStucked) OnStuck.Invoke();
}

void CollisionObjectEvent::Reflect(engine::TypeBuilder<CollisionObjectEvent>& t) {
    t.Base<engine::Behaviour>().Field("OnStuck", &CollisionObjectEvent::OnStuck);
}

REFLECT_TYPE(CollisionObjectEvent);
