/*
 * Narrows the body to a MovingMob for the modules that steer it; movingMob is null for any other
 * body, which subclasses test after calling Init.
 */
#include "game/world/mobs/ai/MobMoveAIModuleBase.h"

#include "engine/core/Log.h"
#include "game/world/mobs/body/MovingMob.h"

void MobMoveAIModuleBase::Init(BaseMob* mob) {
    movingMob = dynamic_cast<MovingMob*>(mob);
    if (movingMob) return;
    engine::Log::Error(NO_MOVING_MOB_ERROR);
    SetEnabled(false);
}

void MobMoveAIModuleBase::Reflect(engine::TypeBuilder<MobMoveAIModuleBase>& t) {
    t.Base<MobAIModuleBase>();
}

REFLECT_TYPE(MobMoveAIModuleBase);
