#pragma once
// A body that is itself a wheel: it rolls by torque in its current direction up to a top
// angular speed, held in the plane of play. MoveTo only picks the direction.
#include "engine/core/Vector3.h"
#include "game/world/mobs/body/MovingMob.h"

class WheelMovingMob : public MovingMob {
public:
    static constexpr int WHEEL_CONSTRAINTS = 48;  // rotation about x and y frozen

    engine::Vector3 angularAcceleration;  // torque per step in local axes, for direction +1
    float maxAngularVelocity = 0.0f;      // no torque at or above this angular speed
    int moveDirection = 1;

    void Start() override;
    void OnEnable() override;
    void ChangeDirection() { moveDirection = -moveDirection; }
    void MoveTo(engine::Vector3 position) override;
    void MoveCycle(float deltaTime) override;

    static void Reflect(engine::TypeBuilder<WheelMovingMob>& t);
};
