/*
 * Each physics step measures the tilt against world up and, past the threshold, adds spin about
 * world forward. currentMultiplier carries the ramp between steps and falls to 0 once the body is
 * upright enough, so the next tip starts gently again.
 */
#include "game/world/objects/RigidbodyAligner.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"

void RigidbodyAligner::Awake() {
    rigidbody = GetComponent<engine::RigidBody>();
    if (!rigidbody) engine::Log::Error("RigidbodyAligner needs a rigid body on " + gameObject()->name());
}

void RigidbodyAligner::FixedUpdate() {
    engine::RigidBody* body = rigidbody.get();
    if (!body) return;
    const engine::Vector3 up = transform()->up();
    const float d = engine::Vector3::Dot(up, engine::Vector3::up());
    // A threshold of -1 or less takes every tilt as upright (and would divide by zero below).
    if (d >= dotThreshold || dotThreshold + 1.0f <= 0.0f) {
        currentMultiplier = 0.0f;
        return;
    }
    // With alignSpeed 2 and a step of 0.02 s this adds 0.04, reaching full strength after 25
    // steps.
    currentMultiplier = std::clamp(currentMultiplier + alignSpeed * engine::Time::fixedDeltaTime, 0.0f, 1.0f);
    const float a = engine::Vector3::SignedAngle(up, engine::Vector3::up(), engine::Vector3::forward());
    // The first factor is 0 at the threshold and 1 upside down, so the push starts without a jump.
    // For a threshold of 0.5 and d = 0 it is 1 - 1/1.5, a third, which makes 30 of a 90 degree
    // tilt at full ramp.
    const float push = (1.0f - (d + 1.0f) / (dotThreshold + 1.0f)) * a * currentMultiplier;
    body->AddTorque(engine::Vector3::forward() * push, engine::ForceMode::VelocityChange);
}

void RigidbodyAligner::Reflect(engine::TypeBuilder<RigidbodyAligner>& t) {
    t.Base<engine::Behaviour>()
        .Field("dotThreshold", &RigidbodyAligner::dotThreshold)
        .Field("alignSpeed", &RigidbodyAligner::alignSpeed);
}

REFLECT_TYPE(RigidbodyAligner);
