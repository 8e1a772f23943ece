/*
 * Listens for knife placements while enabled and tests the world x and y of the point against the
 * area, ignoring depth. The subscription id saved in OnEnable lets the handler stop listening
 * after a hit; placements outside the area do not use up that single chance.
 */
#include "game/world/objects/activation/StuckTriggerActivator.h"

#include "game/knife/KnifeController.h"

void StuckTriggerActivator::OnEnable() {
    if (KnifeController* controller = knifeController.get())
        placedSubscription = SubscribeWhileEnabled(controller->KnifePlaced, &StuckTriggerActivator::HandleKnifePlace);
}

void StuckTriggerActivator::HandleKnifePlace(TransformPointDataPtr point) {
    if (!point) return;
    const engine::Vector3 p = point->WorldPos();
    if (!Contains({p.x, p.y})) return;
    if (ActivatableObject* target = objectToActivate.get()) target->Activate(gameObject());
    // Unsubscribes even when the target is missing; the next enable subscribes anew.
    if (checkOnce)
        if (KnifeController* controller = knifeController.get())
            controller->KnifePlaced.Unsubscribe(placedSubscription);
}

void StuckTriggerActivator::Reflect(engine::TypeBuilder<StuckTriggerActivator>& t) {
    t.Base<AreaTriggerActivatorBase>()
        .Field("checkOnce", &StuckTriggerActivator::checkOnce)
        .Inject("knifeController", &StuckTriggerActivator::knifeController);
}

REFLECT_TYPE(StuckTriggerActivator);
