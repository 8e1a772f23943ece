#pragma once
// A vehicle on physics wheels: its grounded wheels drive it left or right towards its move
// position, and at death it bursts into its fragments.
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/WheelCollider.h"
#include "game/world/mobs/body/MovingMob.h"

class DestructableObjectPart;

class PhysicalWheelsMovingMob : public MovingMob {
public:
    static constexpr int WHEELS_CONSTRAINTS = 56;  // in the play plane, free to tilt on the ground

    std::vector<engine::Ref<engine::WheelCollider>> wheels;
    std::vector<engine::Ref<DestructableObjectPart>> destructableParts;
    float explosionForce = 0.0f;
    float explosionRadius = 0.0f;

    void Start() override;
    void OnEnable() override;
    void MoveCycle(float deltaTime) override;
    // Grounded wheels get speed x rotationDir as motor torque; wheels in the air let theirs fade.
    void ProcessWheels(int rotationDir);
    // Cuts the motor of every wheel, in the air too: a wreck must not drive off when it lands.
    void OnDie() override;
    // Bursts into the fragments at once, then goes like any mob.
    engine::Routine DieRoutine() override;

    static void Reflect(engine::TypeBuilder<PhysicalWheelsMovingMob>& t);
};
