#include "game/world/mobs/body/StaticMob.h"

#include "engine/runtime/GameObject.h"

void StaticMob::OnDie() {
    BaseMob::OnDie();
    // Free the knives first: one stuck in the brain would go dark with it.
    UnstuckKnives();
    if (brainObject) brainObject->SetActive(false);
}

void StaticMob::Reflect(engine::TypeBuilder<StaticMob>& t) {
    t.Base<BaseMob>().Field("brainObject", &StaticMob::brainObject);
}

REFLECT_TYPE(StaticMob);
