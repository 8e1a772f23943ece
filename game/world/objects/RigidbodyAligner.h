#pragma once
// Rights a body that tipped past dotThreshold (the dot of its up with world up): a push about
// the forward axis that grows with the tilt and ramps in over 1/alignSpeed seconds.
#include "engine/core/Object.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/Component.h"

class RigidbodyAligner : public engine::Behaviour {
public:
    float dotThreshold = 0.0f;
    float alignSpeed = 0.0f;                   // per second
    engine::Ref<engine::RigidBody> rigidbody;  // from the same object at creation

    float CurrentMultiplier() const { return currentMultiplier; }

    void Awake() override;
    void FixedUpdate() override;

    static void Reflect(engine::TypeBuilder<RigidbodyAligner>& t);

private:
    float currentMultiplier = 0.0f;  // 0..1
};
