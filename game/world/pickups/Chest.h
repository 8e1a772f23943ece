#pragma once
// A destructible chest that pays its content straight into the wallet when it dies; what it
// paid stays there even when the level is then lost.
#include "engine/core/Object.h"
#include "game/progression/data/ResourceType.h"
#include "game/world/damage/DestructableObject.h"

class AnalyticsProvider;
class ResourcesStorage;

class Chest : public DestructableObject {
public:
    ResourceType resourceType = ResourceType::None;
    int count = 0;

    // The destructible set-up, then the injected services.
    void Awake() override;
    // The destructible death, then: stuck knives freed, the wallet paid, the chest switched
    // off, the receipt sent to analytics.
    void OnDie() override;

    static void Reflect(engine::TypeBuilder<Chest>& t);

private:
    void ReleaseStuckKnives();
    void SendReceiveEvent();

    engine::Ref<ResourcesStorage> resources;   // injected
    engine::Ref<AnalyticsProvider> analytics;  // injected
};
