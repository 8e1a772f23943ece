#pragma once
// Sends a moving body to this object's position once, when created.
#include "engine/core/Object.h"
#include "engine/runtime/Component.h"

class MovingMob;

class MobMovePoint : public engine::Behaviour {
public:
    engine::Ref<MovingMob> mob;

    void Awake() override;

    static void Reflect(engine::TypeBuilder<MobMovePoint>& t);
};
