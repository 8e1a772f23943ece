#pragma once
// A body turned at a steady rate from a start rotation, moved kinematically each physics step.
// It hurts the knife through a knife damager that takes its attack.
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/runtime/Component.h"
#include "game/world/objects/IAttackData.h"

namespace engine {
class RigidBody;
}

class RotatingDamager : public engine::Behaviour, public IAttackData {
public:
    int attackPower = 0;
    engine::Vector3 rotatinonSpeed = engine::Vector3::zero();  // degrees per second
    engine::Vector3 startRotation = engine::Vector3::zero();   // Euler degrees, in local axes
    engine::Ref<engine::RigidBody> rigidbody;

    int Attack() const override { return attackPower; }

    void Awake() override;
    void FixedUpdate() override;

    static void Reflect(engine::TypeBuilder<RotatingDamager>& t);

private:
    // The rotation asked for last: a kinematic move shows in the body only after the step, so
    // the next turn builds on this rather than on the body's old pose.
    engine::Quaternion target = engine::Quaternion::identity();
};
