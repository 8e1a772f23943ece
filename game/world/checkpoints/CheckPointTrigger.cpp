/*
 * Turns a knife's activation into the checkpoint's Activated event and finds the box collider on
 * demand. The knife passed in is not used, and deactivation does nothing.
 */
#include "game/world/checkpoints/CheckPointTrigger.h"

#include "engine/runtime/GameObject.h"

engine::BoxCollider* CheckPointTrigger::BoxCollider() {
    if (!mBoxCollider) {
        // A failed lookup is not remembered, so the next call searches again.
        mBoxCollider = GetComponent<engine::BoxCollider>();
        if (mBoxCollider) mBoxCollider->SetIsTrigger(true);
    }
    return mBoxCollider.get();
}

void CheckPointTrigger::Activate(Knife* /*knife*/) {
    Activated.Invoke();
}

void CheckPointTrigger::Deactivate(Knife* /*knife*/) {}

void CheckPointTrigger::Reflect(engine::TypeBuilder<CheckPointTrigger>& t) {
    t.Base<KnifeTrigger>().Field("Activated", &CheckPointTrigger::Activated);
}

REFLECT_TYPE(CheckPointTrigger);
