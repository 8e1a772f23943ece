/*
 * Replaces a whole object with flying parts when it dies and reassembles it on the next enable. A
 * hit that reaches the threshold goes to the base class, which subtracts it and, at 0 or below,
 * calls OnDie, which runs Destruct. Destruct switches the whole object off, launches the parts,
 * and deactivates the object either at once or through DeathRoutine. SetActive is the step shared
 * by both directions: it switches physics, colliders and mesh together.
 */
#include "game/world/damage/DestructableObject.h"

#include "engine/runtime/GameObject.h"
#include "game/core/Extensions.h"
#include "game/core/PoolManager.h"
#include "game/world/objects/ActiveHierarchy.h"
#include "game/world/objects/IStuckBody.h"

void DestructableObject::Awake() {
    DamagableObject::Awake();
    // Recorded before SetActive has touched the body; read after a Destruct, any body would look
    // kinematic and would never be released again.
    if (engine::RigidBody* body = rigidbody.get()) isKninematicByDefault = body->isKinematic();
}

void DestructableObject::OnEnable() {
    DamagableObject::OnEnable();
    // A DeathRoutine still waiting from the previous life would deactivate the revived object.
    StopAllRoutines();
    SetActive(true);
    const bool fullMesh = static_cast<bool>(meshRenderer);
    for (auto& part : parts) {
        if (!part) continue;
        part->Init();
        // A pooled wreck comes back whole: fragments flown off or expired return first.
        part->RestoreInitialPlacement();
        part->SetActive(false, fullMesh);
    }
}

void DestructableObject::ApplyDamage(DamageData damage) {
    // A weak hit is dropped whole and raises no Damaged: with a threshold of 5, a hit of 4 does
    // nothing and a hit of 5 costs the full 5.
    if (damage.Damage() < damageThreshold) return;
    DamagableObject::ApplyDamage(damage);
}

void DestructableObject::OnDie() {
    // The base step comes first, so stuck knives are freed and Died is raised while the object is
    // still whole.
    DamagableObject::OnDie();
    Destruct();
}

// Also callable by name through reflection; called that way it leaves m_health alone and raises no
// Died.
void DestructableObject::Destruct() {
    SetActive(false);
    // A repeated Destruct restarts the wait instead of leaving two routines running.
    StopAllRoutines();
    // The delay needs a positive deathTime and an object active in the hierarchy; otherwise
    // deactivation is immediate.
    if (deathTime > 0.0f && gameObject()->activeInHierarchy()) StartRoutine(DeathRoutine());
    else gameObject()->SetActive(false);

    if (!parts.empty()) {
        engine::RigidBody* body = rigidbody.get();
        // The blast starts at the centre of mass, or at the object's position when it has no rigid
        // body.
        const engine::Vector3 center = body ? body->worldCenterOfMass() : transform()->position();
        const bool fullMesh = static_cast<bool>(meshRenderer);
        for (auto& part : parts) {
            if (!part) continue;
            part->SetActive(true, fullMesh);
            part->ApplyExplosionForce(destructionForce, center, destructionForceRaduis);
        }
    }
    if (PoolableParticles* effect = destrucParticlesPrefab.get())
        PoolManager::Pool(effect, transform()->position(), engine::Quaternion::identity());
    // A Died listener may have stuck a knife in again.
    Extensions::Unstuck(ActiveHierarchy::GetComponents<IStuckBody>(gameObject()));
    Destructed.Invoke();
}

engine::Routine DestructableObject::DeathRoutine() {
    co_await engine::WaitForSeconds(deathTime);
    gameObject()->SetActive(false);
}

void DestructableObject::Explode(engine::Vector3 explosionCenter, float radius, float force, int damage) {
    // Zero or negative damage stands for the full maximum: with a maximum of 50, 0 becomes 50. The
    // threshold in ApplyDamage still applies to it.
    const int amount = damage <= 0 ? m_maxHealth : damage;
    ApplyDamage(DamageData(amount, DamagePowerType::Normal, false, engine::Vector3::zero()));
    // Survivors stop here. After a kill, Destruct has already pushed the parts with
    // destructionForce, and the loop below adds this explosion's force from its own centre. An
    // object that was dead before the call gets this far too, so its parts are pushed again.
    if (m_health > 0) return;
    const bool fullMesh = static_cast<bool>(meshRenderer);
    for (auto& part : parts) {
        if (!part) continue;
        part->SetActive(true, fullMesh);
        part->ApplyExplosionForce(force, explosionCenter, radius);
    }
}

void DestructableObject::SetActive(bool active) {
    // A body that was kinematic from the start is left alone. For others the velocities are zeroed
    // in both directions, so a revived body does not resume its old motion.
    if (engine::RigidBody* body = rigidbody.get(); body && !isKninematicByDefault) {
        body->SetIsKinematic(!active);
        body->SetAngularVelocity(engine::Vector3::zero());
        body->SetVelocity(engine::Vector3::zero());
    }
    for (auto& c : colliders)
        if (c) c->SetEnabled(active);
    if (engine::MeshRenderer* r = meshRenderer.get()) r->SetEnabled(active);
}

// Fills only references that are still empty, so assigned ones are kept. The body and colliders
// come from this object, the parts from its children as well.
void DestructableObject::Reset() {
    if (!rigidbody) rigidbody = GetComponent<engine::RigidBody>();
    if (colliders.empty())
        for (engine::Collider* c : GetComponents<engine::Collider>()) colliders.emplace_back(c);
    if (parts.empty())
        for (DestructableObjectPart* p : GetComponentsInChildren<DestructableObjectPart>(true)) parts.emplace_back(p);
}

void DestructableObject::Reflect(engine::TypeBuilder<DestructableObject>& t) {
    t.Base<DamagableObject>()
        .Field("damageThreshold", &DestructableObject::damageThreshold)
        .Field("rigidbody", &DestructableObject::rigidbody)
        .Field("colliders", &DestructableObject::colliders)
        .Field("parts", &DestructableObject::parts)
        .Field("destrucParticlesPrefab", &DestructableObject::destrucParticlesPrefab)
        .Field("destructionForce", &DestructableObject::destructionForce)
        .Field("destructionForceRaduis", &DestructableObject::destructionForceRaduis)
        .Field("meshRenderer", &DestructableObject::meshRenderer)
        .Field("deathTime", &DestructableObject::deathTime)
        .Field("Destructed", &DestructableObject::Destructed)
        .Field("isKninematicByDefault", &DestructableObject::isKninematicByDefault)
        .Method("Destruct", &DestructableObject::Destruct);
}

REFLECT_TYPE(DestructableObject);
