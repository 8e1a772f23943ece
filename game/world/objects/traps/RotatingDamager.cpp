/*
 * Keeps a running rotation in target and hands it to the body at each physics step. Awake seeds
 * target from the body's pose, so the body must be assigned by then; without one, both methods do
 * nothing.
 */
#include "game/world/objects/traps/RotatingDamager.h"

#include "engine/physics/RigidBody.h"
#include "engine/runtime/Time.h"

void RotatingDamager::Awake() {
    engine::RigidBody* body = rigidbody.get();
    if (!body) return;
    target = body->rotation() * engine::Quaternion::Euler(startRotation);
    body->MoveRotation(target);
}

void RotatingDamager::FixedUpdate() {
    engine::RigidBody* body = rigidbody.get();
    if (!body) return;
    // Multiplying on the right turns about the body's own axes. At 90 degrees per second and a
    // 0.02 s step, each call adds 1.8 degrees.
    target = target * engine::Quaternion::Euler(rotatinonSpeed * engine::Time::fixedDeltaTime);
    body->MoveRotation(target);
}

void RotatingDamager::Reflect(engine::TypeBuilder<RotatingDamager>& t) {
    t.Base<engine::Behaviour>()
        .Interface<IAttackData>()
        .Field("attackPower", &RotatingDamager::attackPower)
        .Field("rotatinonSpeed", &RotatingDamager::rotatinonSpeed)
        .Field("startRotation", &RotatingDamager::startRotation)
        .Field("rigidbody", &RotatingDamager::rigidbody);
}

REFLECT_TYPE(RotatingDamager);
