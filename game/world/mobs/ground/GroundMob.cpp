/*
 * Builds one displacement per physics step, a capped X step plus a constant rise, and applies it
 * to the body and, scaled down, to its parts. On arrival the X step drops out.
 */
#include "game/world/mobs/ground/GroundMob.h"

#include "engine/core/Mathf.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/GameObject.h"

void GroundMob::MoveCycle(float deltaTime) {
    const engine::Vector3 offset = movePosition - BodyPosition();
    const float direction = offset.x > 0.0f ? 1.0f : -1.0f;
    const float distance = offset.magnitude();
    // With speed 3, a target 10 units away gives 3 units per second and one 0.5 away gives 0.5.
    const float pace = engine::Mathf::Clamp(distance, 0.0f, speed);
    const float rise = jumpingForce * deltaTime;
    if (distance > movingDistanceThresh)
        Move({direction * pace * deltaTime, rise, 0.0f});
    else
        Move({0.0f, rise, 0.0f});
}

void GroundMob::Move(engine::Vector3 moveVector) {
    if (rigidbody) rigidbody->MovePosition(rigidbody->position() + moveVector);
    // Parts step from their own positions; empty entries are skipped.
    for (const auto& part : parts)
        if (engine::RigidBody* body = part.get()) body->MovePosition(body->position() + moveVector * PARTS_FOLLOW);
}

void GroundMob::Reflect(engine::TypeBuilder<GroundMob>& t) {
    t.Base<MovingMob>().Field("jumpingForce", &GroundMob::jumpingForce).Field("parts", &GroundMob::parts);
}

REFLECT_TYPE(GroundMob);
