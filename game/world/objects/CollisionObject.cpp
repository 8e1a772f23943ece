/*
 * Turns a knife contact into particles and events. OnCollision spawns the effect first, then
 * raises Collided here and on up the forwardTo links, which CreateChildReceivers sets when Awake
 * finds applyToChildColliders on. Contacts reported by the physics engine take a separate path and
 * raise CollisionEntered on this receiver alone.
 */
#include "game/world/objects/CollisionObject.h"

#include "engine/core/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/GameObject.h"
#include "game/core/PoolManager.h"
#include "game/world/objects/ActiveHierarchy.h"

void CollisionObject::Awake() {
    if (applyToChildColliders) CreateChildReceivers();
}

void CollisionObject::CreateChildReceivers() {
    for (engine::Collider* collider : ActiveHierarchy::GetComponents<engine::Collider>(gameObject())) {
        engine::GameObject* other = collider->gameObject();
        // Colliders on this object are already served by this receiver. Triggers and disabled
        // colliders are judged at this moment, so one enabled later gets no receiver from here.
        if (other == gameObject() || collider->isTrigger() || !collider->enabled()) continue;
        // An object with a receiver of its own keeps it: the stick test takes the first one.
        if (other->GetComponent<CollisionObject>()) continue;
        // An object with two colliders gets one receiver, as the check above finds it on the
        // second pass. The new receiver's applyToChildColliders stays false, so it creates none
        // itself.
        auto* child = other->AddComponent<CollisionObject>();
        // Copied once: a later change of the material here does not reach the child.
        child->collisionMaterial = collisionMaterial;
        child->respawnKnifeOnStuck = respawnKnifeOnStuck;
        child->forwardTo = this;
    }
}

void CollisionObject::OnCollision(CollisionInfo collisionInfo) {
    SpawnEffect(collisionInfo.isStucked, collisionInfo.contact.point, collisionInfo.contact.normal);
    RaiseCollided(collisionInfo);
}

// Climbs one link per call and ends at a receiver without forwardTo, so the links must never form
// a loop.
void CollisionObject::RaiseCollided(const CollisionInfo& info) {
    Collided.Raise(info);
    // Only Collided travels up: the parent's own OnCollision never sees forwarded contacts.
    if (CollisionObject* parent = forwardTo.get()) parent->RaiseCollided(info);
}

void CollisionObject::SpawnEffect(bool stuck, engine::Vector3 point, engine::Vector3 normal) {
    const CollisionMaterial* material = collisionMaterial.get();
    if (!material) return;
    // Either prefab may be empty, which means no particles for that outcome.
    const PoolableParticles* prefab =
        stuck ? material->stuckParticlesPrefab.get() : material->hitParticlesPrefab.get();
    if (!prefab) return;
    PoolManager::Pool(prefab, point, engine::Quaternion::LookRotation(normal));
}

void CollisionObject::OnCollisionEnter(const engine::Collision& collision) {
    CollisionEntered.Raise(collision);
}

void CollisionObject::Reflect(engine::TypeBuilder<CollisionObject>& t) {
    t.Base<engine::Behaviour>()
        .Field("collisionMaterial", &CollisionObject::collisionMaterial)
        .Field("applyToChildColliders", &CollisionObject::applyToChildColliders)
        .Field("respawnKnifeOnStuck", &CollisionObject::respawnKnifeOnStuck)
        .Field("doNotRespawnKnifeHere", &CollisionObject::doNotRespawnKnifeHere)
        .Field("forwardTo", &CollisionObject::forwardTo);
}

REFLECT_TYPE(CollisionObject);
