/*
 * Turns knife placements into enter and exit events for a rectangle. Only the x and y of the
 * placed point are tested. The inTrigger flag carries the last result to the next placement, so
 * OnExit runs only after a stick inside.
 */
#include "game/knife/KnifePlaceEventTrigger.h"

#include "game/knife/KnifeController.h"

void KnifePlaceEventTrigger::OnEnable() {
    if (KnifeController* controller = knifeController.get())
        SubscribeWhileEnabled(controller->KnifePlaced, &KnifePlaceEventTrigger::HandleKnifePlace);
}

void KnifePlaceEventTrigger::HandleKnifePlace(TransformPointDataPtr point) {
    if (!point) return;
    const engine::Vector3 p = point->WorldPos();
    if (Contains({p.x, p.y})) {
        if (checkOnce && inTrigger) return;
        // Set before the event, so a listener that asks InTrigger gets the new state. With
        // checkOnce off, two sticks inside run OnStuck twice.
        inTrigger = true;
        OnStuck.Invoke();
    } else if (inTrigger) {
        inTrigger = false;
        OnExit.Invoke();
    }
}

void KnifePlaceEventTrigger::Reflect(engine::TypeBuilder<KnifePlaceEventTrigger>& t) {
    t.Base<RectArea>()
        .Field("checkOnce", &KnifePlaceEventTrigger::checkOnce)
        .Field("OnStuck", &KnifePlaceEventTrigger::OnStuck)
        .Field("OnExit", &KnifePlaceEventTrigger::OnExit)
        .Inject("knifeController", &KnifePlaceEventTrigger::knifeController);
}

REFLECT_TYPE(KnifePlaceEventTrigger);
