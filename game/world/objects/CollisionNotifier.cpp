/*
 * Awake gathers the listeners, and Notify hands each contact to them in list order.
 */
#include "game/world/objects/CollisionNotifier.h"

#include "engine/runtime/GameObject.h"

void CollisionNotifier::Awake() {
    // Emptied first, so a repeated Awake does not list a listener twice.
    objectsToNotify.clear();
    for (ICollisionNotify* n : gameObject()->GetComponentsInChildren<ICollisionNotify>(true))
        objectsToNotify.emplace_back(n);
}

void CollisionNotifier::Notify(const engine::Collision& collision) {
    // An index, unlike an iterator, stays usable if a callback makes the list grow.
    for (size_t i = 0; i < objectsToNotify.size(); ++i)
        if (ICollisionNotify* n = objectsToNotify[i].get()) n->OnCollisionNotify(collision);
}

void CollisionNotifier::Reflect(engine::TypeBuilder<CollisionNotifier>& t) {
    t.Base<engine::Behaviour>();
}

REFLECT_TYPE(CollisionNotifier);
