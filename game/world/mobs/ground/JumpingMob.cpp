/*
 * Hops from a coroutine started at enable, which waits, checks that the mob still lives and has a
 * rigid body, and then adds the hop's velocities. Death releases the constraints, and the loop
 * ends at its next check.
 */
#include "game/world/mobs/ground/JumpingMob.h"

#include "engine/core/Random.h"

void JumpingMob::OnEnable() {
    DamagableObject::OnEnable();
    StartRoutine(JumpRoutine());
}

void JumpingMob::OnDie() {
    BaseMob::OnDie();
    if (rigidbody) rigidbody->SetConstraints(engine::RigidbodyConstraints::None);
}

engine::Routine JumpingMob::JumpRoutine() {
    while (IsAlive()) {
        co_await engine::WaitForSeconds(jumpDelay);
        // Dying during the wait ends the hopping: the wreck takes no last hop.
        if (!IsAlive() || !rigidbody) co_return;
        // Picks the spin's direction at random; its size stays torqueForce.
        const float spin = engine::Random::value() > 0.5f ? torqueForce : -torqueForce;
        // VelocityChange ignores mass, so heavy and light bodies hop alike.
        rigidbody->AddForce(engine::Vector3::up() * jumpForce, engine::ForceMode::VelocityChange);
        rigidbody->AddTorque({0.0f, 0.0f, spin}, engine::ForceMode::VelocityChange);
    }
}

void JumpingMob::Reflect(engine::TypeBuilder<JumpingMob>& t) {
    t.Base<BaseMob>()
        .Field("rigidbody", &JumpingMob::rigidbody)
        .Field("jumpForce", &JumpingMob::jumpForce)
        .Field("torqueForce", &JumpingMob::torqueForce)
        .Field("jumpDelay", &JumpingMob::jumpDelay);
}

REFLECT_TYPE(JumpingMob);
