#pragma once
// A module that steers a moving body; on any other body it logs and switches itself off.
#include "engine/core/Object.h"
#include "game/world/mobs/ai/MobAIModuleBase.h"

class MovingMob;

class MobMoveAIModuleBase : public MobAIModuleBase {
public:
    static constexpr const char* NO_MOVING_MOB_ERROR =
        "MobMoveAIModuleBase have no MovingMob component! This component will be disabled now.";

    // Subclasses call this first and stop when MovingBody() is none.
    void Init(BaseMob* mob) override;

    MovingMob* MovingBody() const { return movingMob.get(); }

    static void Reflect(engine::TypeBuilder<MobMoveAIModuleBase>& t);

protected:
    engine::Ref<MovingMob> movingMob;
};
