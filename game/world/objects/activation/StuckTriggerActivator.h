#pragma once
// Switches its target when the knife sticks inside the area; with checkOnce, once per enable.
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/world/geometry/TransformPointData.h"
#include "game/world/triggers/AreaTriggerActivatorBase.h"

class KnifeController;

class StuckTriggerActivator : public AreaTriggerActivatorBase {
public:
    bool checkOnce = true;
    engine::Ref<KnifeController> knifeController;  // injected

    void OnEnable() override;

    static void Reflect(engine::TypeBuilder<StuckTriggerActivator>& t);

private:
    void HandleKnifePlace(TransformPointDataPtr point);

    engine::SubscriptionId placedSubscription{};
};
