/*
 * Switches a fragment between resting in its whole object and flying as a loose physics body. Init
 * takes a single snapshot of parent, placement, layer and components, on which the other steps
 * rely. SetActive changes physics, colliders, visibility, layer and parent, while
 * RestoreInitialPlacement brings back the parent, pose, scale and active state. Restoring leaves
 * the kinematic flag, colliders and layer alone, so a full return also needs SetActive with false.
 */
#include "game/world/objects/destructibles/DestructableObjectPart.h"

#include "engine/core/Random.h"
#include "engine/runtime/GameObject.h"
#include "game/core/PoolManager.h"

void DestructableObjectPart::Awake() {
    Init();
}

void DestructableObjectPart::Init() {
    // SetActive may come before Awake, so both call this. Without the guard a second run would
    // record the pose of a flying fragment as its initial one.
    if (isInitialized) return;
    isInitialized = true;
    renderer = GetComponent<engine::MeshRenderer>();
    rigidbody = GetComponent<engine::RigidBody>();
    colliders.clear();
    for (engine::Collider* c : GetComponents<engine::Collider>()) colliders.emplace_back(c);
    initLayer = gameObject()->layer();
    engine::Transform* t = transform();
    initParent_ = t->parent();
    initLocalPosition_ = t->localPosition();
    initLocalRotation_ = t->localRotation();
    initLocalScale_ = t->localScale();
    initActive_ = gameObject()->activeSelf();
}

void DestructableObjectPart::SetActive(bool active, bool parentHaveFullMesh) {
    Init();
    if (!skipRigidbody) {
        // A part without a body gets one on its first activation. freezeZ applies only to a body
        // added here; an existing one keeps its own constraints.
        if (active && !rigidbody) {
            rigidbody = gameObject()->AddComponent<engine::RigidBody>();
            if (freezeZ) rigidbody->SetConstraints(engine::RigidbodyConstraints::FreezePositionZ);
        } else if (rigidbody) {
            rigidbody->SetIsKinematic(!active);
        }
    }
    if (rigidbody) rigidbody->SetVelocity(engine::Vector3::zero());
    if (!skipColliders)
        for (auto& c : colliders)
            if (c) c->SetEnabled(active);
    // A resting fragment is hidden only if the parent draws a full mesh; otherwise the fragments
    // themselves make up the visible object.
    if (renderer) renderer->SetEnabled(active || !parentHaveFullMesh);

    if (active) {
        if (changeTransform) {
            engine::Transform* t = transform();
            // Read before SetParent, while the old parents still determine it.
            const engine::Vector3 worldScale = t->lossyScale();
            engine::Transform* target = moveToTransform.get();
            t->SetParent(target, true);
            engine::Vector3 scale = worldScale;
            if (target) {
                const engine::Vector3 s = target->localScale();
                // Keeps the world size under the new parent: world scale 2 below a target scaled
                // by 4 gives 0.5. This counts on non-zero target scales and on unscaled parents
                // above the target.
                scale = {worldScale.x / s.x, worldScale.y / s.y, worldScale.z / s.z};
            }
            t->SetLocalScale(scale);
        }
        gameObject()->SetLayer(activeLayer);
    } else {
        gameObject()->SetLayer(initLayer);
    }

    // A fragment that went dark with its object has no lifetime to count.
    if (active && hasLifeTime && gameObject()->activeInHierarchy()) {
        // A repeated activation restarts the countdown, so an older one cannot hide the fragment
        // early.
        StopAllRoutines();
        StartRoutine(LifeTimeRoutine());
    }
}

engine::Routine DestructableObjectPart::LifeTimeRoutine() {
    co_await engine::WaitForSeconds(lifeTime);
    if (PoolableParticles* effect = dieEffect.get())
        PoolManager::Pool(effect, transform()->position(), engine::Quaternion::identity());
    // Only deactivated, not destroyed, so RestoreInitialPlacement can bring the fragment back.
    gameObject()->SetActive(false);
}

void DestructableObjectPart::ApplyExplosionForce(float force, engine::Vector3 center, float radius) {
    engine::RigidBody* body = rigidbody.get();
    if (!body) return;
    // VelocityChange ignores mass, so light and heavy fragments at the same distance gain the same
    // speed.
    body->AddExplosionForce(force, center, radius, 0.0f, engine::ForceMode::VelocityChange);
    body->AddTorque(engine::Random::onUnitSphere() * force, engine::ForceMode::VelocityChange);
}

void DestructableObjectPart::SetZeroSize() {
    // Makes the fragment vanish while its object stays active; kinematic keeps the body from
    // falling meanwhile. Restoring the placement brings the scale back, but the body stays
    // kinematic until the next activation.
    transform()->SetLocalScale(engine::Vector3::zero());
    if (engine::RigidBody* body = rigidbody.get()) body->SetIsKinematic(true);
}

void DestructableObjectPart::RestoreInitialPlacement() {
    if (!isInitialized) return;
    engine::Transform* t = transform();
    // The world pose need not be kept, as the local values are overwritten next.
    if (t->parent() != initParent_.get()) t->SetParent(initParent_.get(), false);
    t->SetLocalPositionAndRotation(initLocalPosition_, initLocalRotation_);
    t->SetLocalScale(initLocalScale_);
    if (engine::RigidBody* body = rigidbody.get()) {
        // The body gets the pose as well, so physics does not go on from the old place.
        body->SetPosition(t->position());
        body->SetRotation(t->rotation());
    }
    // Comes last, so a fragment hidden by its lifetime reappears already in place.
    if (gameObject()->activeSelf() != initActive_) gameObject()->SetActive(initActive_);
}

void DestructableObjectPart::Reflect(engine::TypeBuilder<DestructableObjectPart>& t) {
    t.Base<engine::Behaviour>()
        .Field("skipRigidbody", &DestructableObjectPart::skipRigidbody)
        .Field("freezeZ", &DestructableObjectPart::freezeZ)
        .Field("skipColliders", &DestructableObjectPart::skipColliders)
        .Field("changeTransform", &DestructableObjectPart::changeTransform)
        .Field("hasLifeTime", &DestructableObjectPart::hasLifeTime)
        .Field("lifeTime", &DestructableObjectPart::lifeTime)
        .Field("dieEffect", &DestructableObjectPart::dieEffect)
        .Field("moveToTransform", &DestructableObjectPart::moveToTransform)
        .Field("activeLayer", &DestructableObjectPart::activeLayer);
}

REFLECT_TYPE(DestructableObjectPart);
