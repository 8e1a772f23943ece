#pragma once
// A walker that steps only along X towards its move position, slowing in the last `speed`
// units, and drags its loose parts along at 0.9 of its step.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "game/world/mobs/body/MovingMob.h"

class GroundMob : public MovingMob {
public:
    static constexpr float PARTS_FOLLOW = 0.9f;

    float jumpingForce = 0.0f;  // upward displacement per second, added in every step
    std::vector<engine::Ref<engine::RigidBody>> parts;

    void MoveCycle(float deltaTime) override;
    void UpdateInternal() override {}
    // A physics move of the body by the vector, and of each part by 0.9 of it.
    void Move(engine::Vector3 moveVector);

    static void Reflect(engine::TypeBuilder<GroundMob>& t);
};
