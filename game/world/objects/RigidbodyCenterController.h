#pragma once
// Places a body's centre of mass; the object's x scale scales it.
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/Component.h"

class RigidbodyCenterController : public engine::Behaviour {
public:
    engine::Vector3 center;  // before scaling
    engine::Ref<engine::RigidBody> rigidbody;

    // Also an editor command.
    void UpdateCenterOfMass();

    void Start() override { UpdateCenterOfMass(); }

    static void Reflect(engine::TypeBuilder<RigidbodyCenterController>& t);
};
