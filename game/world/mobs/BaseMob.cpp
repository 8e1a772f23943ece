#include "game/world/mobs/BaseMob.h"

#include "engine/runtime/GameObject.h"
#include "game/core/Extensions.h"
#include "game/core/PoolManager.h"
#include "game/world/damage/DamagableCollisionObject.h"
#include "game/world/objects/ActiveHierarchy.h"
#include "game/world/objects/IStuckBody.h"

void BaseMob::Awake() {
    for (DamagableCollisionObject* hit : gameObject()->GetComponentsInChildren<DamagableCollisionObject>(true))
        hit->Init(this);
}

void BaseMob::Update() {
    if (IsAlive()) UpdateInternal();
}

void BaseMob::OnDie() {
    DamagableObject::OnDie();
    StartRoutine(DieRoutine());
}

engine::Routine BaseMob::DieRoutine() {
    co_await engine::WaitForSeconds(deathTime);
    // Knives are children of the mob: free them first or they go dark with it.
    UnstuckKnives();
    // Switching the object off ends this routine at its next wait; there is none below.
    gameObject()->SetActive(false);
    Destructed.Invoke();
    PoolManager::PushAllChilds(this, true);
}

void BaseMob::UnstuckKnives() {
    Extensions::Unstuck(ActiveHierarchy::GetComponents<IStuckBody>(gameObject()));
}

void BaseMob::Reflect(engine::TypeBuilder<BaseMob>& t) {
    t.Base<DamagableObject>()
        .Field("Destructed", &BaseMob::Destructed)
        .Field("deathTime", &BaseMob::deathTime);
}

REFLECT_TYPE(BaseMob);
