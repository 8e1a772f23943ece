/*
 * Steers a thrown knife by rewriting its angular velocity on each physics step. A throw sets the
 * shared progress value to minus the delay; FixedUpdate then advances it, easing the spin toward
 * zero while it is negative and blending toward a steering speed from then on.
 */
#include "game/knife/StableKnife.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"

using engine::Vector3;

void StableKnife::ThrowInner(Vector3 throwForce, Vector3 throwPlaneNormal, float multiplier) {
    Knife::ThrowInner(throwForce, throwPlaneNormal, multiplier);
    stabilisationProgress = -stabilisationDelay;
}

void StableKnife::FixedUpdate() {
    if (IsStucked() || IsFailed()) return;
    engine::RigidBody* body = rigidbody.get();
    if (!body) return;
    // Progress counts in units of stabilisationTime: at 0.5 seconds and a step of 0.02 seconds it
    // grows by 0.04, so a delay of 1 lasts about 25 steps.
    stabilisationProgress += engine::Time::fixedDeltaTime / stabilisationTime;
    float w = 0.0f;
    if (stabilisationProgress < 0.0f) {
        // The delay phase winds the spin down to nothing.
        w = engine::Mathf::Lerp(SignedAngularSpeed(), 0.0f,
                                (stabilisationProgress + stabilisationDelay) / stabilisationDelay);
    } else {
        // The signed angle in degrees times stabilisationSpeed is the target in degrees per
        // second: 30 degrees at speed 4 asks for 120.
        const Vector3 down = -transform()->up();
        const float a = Vector3::SignedAngle(down, body->velocity().normalized(), Vector3::forward());
        w = engine::Mathf::Lerp(body->angularVelocity().magnitude() * 57.29578f, a * stabilisationSpeed,
                                stabilisationProgress);
    }
    body->SetAngularVelocity(Vector3::forward() * (w * engine::Mathf::Deg2Rad));
}

void StableKnife::Reflect(engine::TypeBuilder<StableKnife>& t) {
    t.Base<Knife>()
        .Field("stabilisationDelay", &StableKnife::stabilisationDelay)
        .Field("stabilisationTime", &StableKnife::stabilisationTime)
        .Field("stabilisationSpeed", &StableKnife::stabilisationSpeed);
}

REFLECT_TYPE(StableKnife);
