/*
 * Listens to the spawns recorder while enabled and, when a newly added point lies in the area,
 * trims the history and activates the target.
 */
#include "game/flow/level/SpawnRecorderTriggerActivator.h"

#include "engine/runtime/GameObject.h"
#include "game/core/Extensions.h"
#include "game/flow/level/SpawnsRecorder.h"

void SpawnRecorderTriggerActivator::OnEnable() {
    if (spawnsRecorder)
        SubscribeWhileEnabled(spawnsRecorder->Added, &SpawnRecorderTriggerActivator::HandleAdded);
}

void SpawnRecorderTriggerActivator::HandleAdded(TransformPointDataPtr point) {
    // Depth is ignored. A point outside returns before the checkOnce test, so it does not use up
    // the single reaction.
    if (!point || !Contains(Extensions::XY(point->WorldPos()))) return;
    spawnsRecorder->TrimToLast();
    if (objectToActivate) objectToActivate->Activate(gameObject());
    // Unsubscribing is what ends the reaction; OnEnable subscribes again.
    if (checkOnce) spawnsRecorder->Added.Unsubscribe(this, &SpawnRecorderTriggerActivator::HandleAdded);
}

void SpawnRecorderTriggerActivator::Reflect(engine::TypeBuilder<SpawnRecorderTriggerActivator>& t) {
    t.Base<AreaTriggerActivatorBase>()
        .Field("checkOnce", &SpawnRecorderTriggerActivator::checkOnce)
        .Inject("spawnsRecorder", &SpawnRecorderTriggerActivator::spawnsRecorder);
}

REFLECT_TYPE(SpawnRecorderTriggerActivator);
