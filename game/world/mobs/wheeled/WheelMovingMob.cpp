/*
 * Rolls a body by torque: MoveTo and ChangeDirection set the sign, and MoveCycle applies the
 * torque with that sign while the spin is below its limit.
 */
#include "game/world/mobs/wheeled/WheelMovingMob.h"

#include "engine/audio/AudioEngine.h"
#include "engine/physics/RigidBody.h"
#include "game/audio/SoundIds.h"

void WheelMovingMob::Start() {
    moveDirection = 1;
    movingDistanceThresh = 1.0f;
}

void WheelMovingMob::OnEnable() {
    MovingMob::OnEnable();
    SetConstraints(WHEEL_CONSTRAINTS);
    engine::AudioEngine::PostEvent(SoundIds::EVENTS::WHEELMOVINGMOB_IDLE, gameObject());
}

void WheelMovingMob::MoveTo(engine::Vector3 position) {
    // A target to the right gives -1: body x 2 and target x 5, for example. An equal x gives 1.
    moveDirection = BodyPosition().x < position.x ? -1 : 1;
    MovingMob::MoveTo(position);
}

void WheelMovingMob::MoveCycle(float) {
    engine::RigidBody* body = rigidbody.get();
    if (!body) return;
    if (body->angularVelocity().magnitude() < maxAngularVelocity)
        body->AddRelativeTorque(angularAcceleration * static_cast<float>(moveDirection), engine::ForceMode::Force);
    // Runs even when the spin limit withholds the torque, so sideways drift is removed on each
    // call that has a body.
    engine::Vector3 p = body->position();
    p.z = 0.0f;
    body->MovePosition(p);
}

void WheelMovingMob::Reflect(engine::TypeBuilder<WheelMovingMob>& t) {
    t.Base<MovingMob>()
        .Field("angularAcceleration", &WheelMovingMob::angularAcceleration)
        .Field("maxAngularVelocity", &WheelMovingMob::maxAngularVelocity)
        .Field("moveDirection", &WheelMovingMob::moveDirection)
        .Method("ChangeDirection", &WheelMovingMob::ChangeDirection);
}

REFLECT_TYPE(WheelMovingMob);
