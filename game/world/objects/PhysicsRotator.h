#pragma once
// Turns a body kinematically about its own axes at a steady rate.
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/Component.h"

class PhysicsRotator : public engine::Behaviour {
public:
    engine::Ref<engine::RigidBody> rigidbody;
    engine::Vector3 rotatinonSpeed;  // degrees per second about x, y, z

    void FixedUpdate() override;

    static void Reflect(engine::TypeBuilder<PhysicsRotator>& t);
};
