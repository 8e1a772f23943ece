#pragma once
// A body without movement that hops and spins every jumpDelay seconds while it lives.
#include "engine/core/Object.h"
#include "engine/physics/RigidBody.h"
#include "game/world/mobs/BaseMob.h"

class JumpingMob : public BaseMob {
public:
    engine::Ref<engine::RigidBody> rigidbody;
    float jumpForce = 0.0f;    // upward velocity change of a hop
    float torqueForce = 0.0f;  // angular velocity change of a hop, about world Z
    float jumpDelay = 0.0f;

    // Refills the health and starts hopping: the first hop jumpDelay later.
    void OnEnable() override;
    // The default death, then free in every axis.
    void OnDie() override;

    static void Reflect(engine::TypeBuilder<JumpingMob>& t);

private:
    engine::Routine JumpRoutine();
};
