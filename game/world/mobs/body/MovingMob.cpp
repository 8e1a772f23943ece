/*
 * Holds a target point and a moving flag, and while the flag is set hands each physics step to the
 * virtual MoveCycle, which a derived kind fills with its way of travel. Arrival does not clear the
 * flag; callers poll IsMoveCompleted and then send a new target or stop. Death blocks new moves
 * until the next enable.
 */
#include "game/world/mobs/body/MovingMob.h"

#include "engine/physics/RigidBody.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"

bool MovingMob::IsMoveCompleted() const {
    // Compares squares to spare a root. All three axes count, so an offset in height alone can
    // keep a move incomplete.
    return (movePosition - BodyPosition()).sqrMagnitude() <= movingDistanceThresh * movingDistanceThresh;
}

engine::Vector3 MovingMob::BodyPosition() const {
    return transform()->position();
}

int MovingMob::Constraints() const {
    return rigidbody ? rigidbody->constraints() : 0;
}

void MovingMob::SetConstraints(int flags) {
    if (rigidbody) rigidbody->SetConstraints(flags);
}

void MovingMob::OnEnable() {
    dead_ = false;
    DamagableObject::OnEnable();
    transform()->SetLocalRotation(engine::Quaternion::identity());
    SetConstraints(ALIVE_CONSTRAINTS);
}

void MovingMob::OnDie() {
    // Set before the base death step, so a move requested during that step is already refused.
    dead_ = true;
    BaseMob::OnDie();
    SetConstraints(DEAD_CONSTRAINTS);
    StopMove();
}

void MovingMob::FixedUpdate() {
    if (isMoving) MoveCycle(engine::Time::fixedDeltaTime);
}

void MovingMob::StartMove() {
    if (!dead_) isMoving = true;
}

void MovingMob::MoveTo(engine::Vector3 position) {
    movePosition = position;
    if (!dead_) isMoving = true;
}

void MovingMob::StopMove() {
    isMoving = false;
}

void MovingMob::Reflect(engine::TypeBuilder<MovingMob>& t) {
    t.Base<BaseMob>()
        .Field("speed", &MovingMob::speed)
        .Field("movingDistanceThresh", &MovingMob::movingDistanceThresh)
        .Field("rigidbody", &MovingMob::rigidbody);
}

REFLECT_TYPE(MovingMob);
