/*
 * Ties a module's thinking to its body: Awake stores the body before calling Init, so overrides
 * can already use Mob(), and Update checks it again each frame.
 */
#include "game/world/mobs/ai/MobAIModuleBase.h"

#include "engine/runtime/GameObject.h"
#include "game/world/mobs/BaseMob.h"

void MobAIModuleBase::Awake() {
    mob = gameObject()->GetComponent<BaseMob>();
    if (BaseMob* body = mob.get())
        Init(body);
    else
        SetEnabled(false);
}

void MobAIModuleBase::Update() {
    if (BaseMob* body = mob.get(); body && body->IsAlive()) UpdateAI();
}

void MobAIModuleBase::Reflect(engine::TypeBuilder<MobAIModuleBase>& t) {
    t.Base<engine::Behaviour>();
}

REFLECT_TYPE(MobAIModuleBase);
