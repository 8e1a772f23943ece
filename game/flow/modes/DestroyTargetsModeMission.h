#pragma once
// A side mission: once every target is destroyed, an object is switched on, once.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SubscriptionList.h"
#include "game/flow/modes/BaseModeMission.h"
#include "game/world/damage/DamagableObject.h"
#include "game/world/objects/ActivatableObject.h"

class DestroyTargetsModeMission : public BaseModeMission {
public:
    std::vector<engine::Ref<DamagableObject>> targets;
    engine::Ref<ActivatableObject> activateOnCompletion;  // may be empty

    const std::vector<engine::Ref<DamagableObject>>& Targets() const { return targets; }
    bool IsCompleted() const { return isCompleted; }

    void Awake() override;

    static void Reflect(engine::TypeBuilder<DestroyTargetsModeMission>& t);

private:
    void HandleTargetDied(DamagableObject* target);
    bool AllTargetsDestroyed() const;

    bool isCompleted = false;
    engine::SubscriptionList targetSubscriptions;  // for the mission's life
};
