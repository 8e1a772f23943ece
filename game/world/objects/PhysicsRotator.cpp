/*
 * Adds a small turn to the body's rotation on every physics step.
 */
#include "game/world/objects/PhysicsRotator.h"

#include "engine/core/Quaternion.h"
#include "engine/runtime/Time.h"

void PhysicsRotator::FixedUpdate() {
    engine::RigidBody* body = rigidbody.get();
    if (!body) return;
    // Multiplying on the right turns the body about its own axes. A speed of 90 with a step of
    // 0.02 s adds 1.8 degrees.
    body->MoveRotation(body->rotation() *
                       engine::Quaternion::Euler(rotatinonSpeed * engine::Time::fixedDeltaTime));
}

void PhysicsRotator::Reflect(engine::TypeBuilder<PhysicsRotator>& t) {
    t.Base<engine::Behaviour>()
        .Field("rigidbody", &PhysicsRotator::rigidbody)
        .Field("rotatinonSpeed", &PhysicsRotator::rotatinonSpeed);
}

REFLECT_TYPE(PhysicsRotator);
