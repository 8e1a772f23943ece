/*
 * Runs the wired reaction when activated, at most once while once is set.
 */
#include "game/knife/ActionKnifeTrigger.h"

void ActionKnifeTrigger::Activate(Knife* /*knife*/) {
    if (activated && once) return;
    // Set before the reaction runs, so an activation from within it is already blocked.
    activated = true;
    OnTriggerEnter.Invoke();
}

void ActionKnifeTrigger::Reflect(engine::TypeBuilder<ActionKnifeTrigger>& t) {
    t.Base<KnifeTrigger>()
        .Field("OnTriggerEnter", &ActionKnifeTrigger::OnTriggerEnter)
        .Field("once", &ActionKnifeTrigger::once)
        .Field("activated", &ActionKnifeTrigger::activated);
}

REFLECT_TYPE(ActionKnifeTrigger);
