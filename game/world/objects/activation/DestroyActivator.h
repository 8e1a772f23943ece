#pragma once
// Switches its target once every listed object is dead. Checks on its first frame (objects
// get their health when first enabled) and again on each listed death.
#include <vector>

#include "engine/core/Object.h"
#include "game/world/damage/DamagableObject.h"
#include "game/world/objects/ActivatableObject.h"

class DestroyActivator : public engine::Behaviour {
public:
    std::vector<engine::Ref<DamagableObject>> needDestroy;  // empty entries are skipped
    engine::Ref<ActivatableObject> objectToActivate;

    void Awake() override;
    void Start() override;

    static void Reflect(engine::TypeBuilder<DestroyActivator>& t);

private:
    void HandleDied(DamagableObject* object);
    void Check();
};
