#pragma once
// A prepared fragment of a breakable object: inert and on its initial layer until switched on,
// then physical on its active layer, optionally re-parented and switched off after a lifetime.
// It remembers where it was found, so a pooled object enabled again puts its fragments back.
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Transform.h"
#include "game/core/PoolableParticles.h"

class DestructableObjectPart : public engine::Behaviour {
public:
    bool skipRigidbody = false;
    bool freezeZ = false;
    bool skipColliders = false;
    bool changeTransform = false;
    bool hasLifeTime = false;
    float lifeTime = 0.0f;
    engine::Ref<PoolableParticles> dieEffect;
    engine::Ref<engine::Transform> moveToTransform;  // empty: the scene root
    int activeLayer = 0;

    void Awake() override;
    // Once only: caches the renderer, body and colliders and the initial layer and pose.
    void Init();
    void SetActive(bool active, bool parentHaveFullMesh);
    // A velocity change away from center, then a random spin of the same strength.
    void ApplyExplosionForce(float force, engine::Vector3 center, float radius);
    void SetZeroSize();
    // Back under the parent it was found under, at its initial local pose and active flag.
    void RestoreInitialPlacement();

    engine::RigidBody* Rigidbody() const { return rigidbody.get(); }
    bool IsInitialized() const { return isInitialized; }
    int InitLayer() const { return initLayer; }

    static void Reflect(engine::TypeBuilder<DestructableObjectPart>& t);

private:
    engine::Routine LifeTimeRoutine();

    engine::Ref<engine::RigidBody> rigidbody;
    std::vector<engine::Ref<engine::Collider>> colliders;
    engine::Ref<engine::MeshRenderer> renderer;
    bool isInitialized = false;
    int initLayer = 0;

    engine::Ref<engine::Transform> initParent_;
    engine::Vector3 initLocalPosition_;
    engine::Quaternion initLocalRotation_ = engine::Quaternion::identity();
    engine::Vector3 initLocalScale_ = engine::Vector3::one();
    bool initActive_ = true;
};
