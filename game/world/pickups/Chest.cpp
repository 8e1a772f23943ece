/*
 * Turns the death of a destructible into a payout. OnDie lets the base class die first, then frees
 * the knives, credits the wallet and reports the same type and count to analytics. Either service
 * may be absent; its step is then skipped and the rest still runs.
 */
#include "game/world/pickups/Chest.h"

#include <string>

#include "engine/runtime/GameObject.h"
#include "game/core/DIContainer.h"
#include "game/core/Extensions.h"
#include "game/progression/economy/ResourcesStorage.h"
#include "game/services/analytics/AnalyticsProvider.h"
#include "game/services/analytics/ResourceReceiveEvent.h"
#include "game/world/objects/ActiveHierarchy.h"
#include "game/world/objects/IStuckBody.h"

void Chest::Awake() {
    DestructableObject::Awake();
}

void Chest::OnDie() {
    DestructableObject::OnDie();
    // Switching the chest off would take a knife stuck in it along.
    ReleaseStuckKnives();
    if (ResourcesStorage* wallet = resources.get()) wallet->Add(resourceType, count);
    gameObject()->SetActive(false);
    // The receipt is built from count and resourceType alone, so it can follow the switch-off, and
    // it goes out even when there was no wallet to pay.
    SendReceiveEvent();
}

void Chest::ReleaseStuckKnives() {
    Extensions::Unstuck(ActiveHierarchy::GetComponents<IStuckBody>(gameObject()));
}

void Chest::SendReceiveEvent() {
    AnalyticsProvider* provider = analytics.get();
    if (!provider) return;
    Brontavel::Analytics::ResourceReceiveEvent event(count, resourceType, std::string("chest"),
                                                     std::string("level"));
    provider->SendEvent(event);
}

void Chest::Reflect(engine::TypeBuilder<Chest>& t) {
    t.Base<DestructableObject>()
        .Field("resourceType", &Chest::resourceType)
        .Field("count", &Chest::count)
        .Inject("resources", &Chest::resources)
        .Inject("analytics", &Chest::analytics);
}

REFLECT_TYPE(Chest);
