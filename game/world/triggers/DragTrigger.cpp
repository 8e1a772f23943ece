/*
 * Scales down the linear and angular velocity of bodies inside a trigger at each stay callback.
 */
#include "game/world/triggers/DragTrigger.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"

void DragTrigger::OnTriggerStay(engine::Collider* other) {
    if (!other) return;
    engine::RigidBody* body = other->GetComponentInParent<engine::RigidBody>();
    if (!body) return;
    // With a step of 0.02 s and a dragForce of 15 the factor is 0.7; from 50 upwards the clamp
    // holds it at 0, so the body stops instead of reversing.
    const float k = std::clamp(1.0f - engine::Time::fixedDeltaTime * dragForce, 0.0f, 1.0f);
    body->SetVelocity(body->velocity() * k);
    body->SetAngularVelocity(body->angularVelocity() * k);
}

void DragTrigger::Reflect(engine::TypeBuilder<DragTrigger>& t) {
    t.Base<engine::Behaviour>().Field("dragForce", &DragTrigger::dragForce);
}

REFLECT_TYPE(DragTrigger);
