#pragma once
// A damageable object that breaks when it dies: its whole body goes dark, its prepared
// fragments are switched on and blown outwards, an effect plays and stuck knives are freed.
// Subclasses extend the creation step (Awake) and the death (OnDie), calling these first.
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Routine.h"
#include "game/core/PoolableParticles.h"
#include "game/world/damage/DamagableObject.h"
#include "game/world/objects/SceneEvent.h"
#include "game/world/objects/destructibles/DestructableObjectPart.h"

class DestructableObject : public DamagableObject {
public:
    int damageThreshold = 0;  // a hit below this is ignored entirely
    engine::Ref<engine::RigidBody> rigidbody;
    std::vector<engine::Ref<engine::Collider>> colliders;
    std::vector<engine::Ref<DestructableObjectPart>> parts;
    engine::Ref<PoolableParticles> destrucParticlesPrefab;
    float destructionForce = 0.0f;  // speed change of each fragment
    float destructionForceRaduis = 0.0f;
    // When set, fragments stay hidden until destruction; else they are the visible object.
    engine::Ref<engine::MeshRenderer> meshRenderer;
    float deathTime = 3.0f;  // seconds from destruction to switching the object off
    SceneEvent Destructed;   // raised at the end of destruction

    // The creation step: records whether the body is kinematic by default.
    void Awake() override;
    // Health refilled, the whole body on and every fragment back in place and inert.
    void OnEnable() override;
    // Below damageThreshold nothing happens, not even Damaged.
    void ApplyDamage(DamageData damage) override;
    // The base death (stuck knives freed, Died raised), then Destruct.
    void OnDie() override;
    void Destruct();
    // An outside blast; damage 0 or less means the maximum health. Pushes the fragments again
    // when the object is (or already was) dead.
    void Explode(engine::Vector3 explosionCenter, float radius, float force, int damage);
    // The whole body on or off; bodies kinematic by default are left alone.
    void SetActive(bool active);
    // Fills the body, colliders and fragments from the object when they are empty.
    void Reset();

    bool IsKinematicByDefault() const { return isKninematicByDefault; }

    static void Reflect(engine::TypeBuilder<DestructableObject>& t);

private:
    engine::Routine DeathRoutine();

    bool isKninematicByDefault = false;
};
