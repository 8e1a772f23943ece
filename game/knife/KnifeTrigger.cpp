/*
 * Finds the volume's collider on first use and keeps it, so a collider already set in mTrigger
 * wins over the lookup.
 */
#include "game/knife/KnifeTrigger.h"

#include "engine/runtime/GameObject.h"

engine::Collider* KnifeTrigger::Trigger() {
    if (!mTrigger) mTrigger = GetComponent<engine::Collider>();
    return mTrigger.get();
}

void KnifeTrigger::Reflect(engine::TypeBuilder<KnifeTrigger>& t) {
    t.Base<engine::Behaviour>()
        .Field("useCustomTrigger", &KnifeTrigger::useCustomTrigger)
        .Field("mTrigger", &KnifeTrigger::mTrigger);
}

REFLECT_TYPE(KnifeTrigger);
