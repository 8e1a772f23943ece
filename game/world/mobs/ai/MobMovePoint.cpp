/*
 * Orders a single move in Awake, so moving this object later does not redirect the body; without a
 * body nothing happens.
 */
#include "game/world/mobs/ai/MobMovePoint.h"

#include "engine/runtime/GameObject.h"
#include "game/world/mobs/body/MovingMob.h"

void MobMovePoint::Awake() {
    if (MovingMob* body = mob.get()) body->MoveTo(transform()->position());
}

void MobMovePoint::Reflect(engine::TypeBuilder<MobMovePoint>& t) {
    t.Base<engine::Behaviour>().Field("mob", &MobMovePoint::mob);
}

REFLECT_TYPE(MobMovePoint);
