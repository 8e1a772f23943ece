#pragma once
// A damageable object without fragments: after death it is switched off at a random moment.
#include "engine/runtime/Routine.h"
#include "game/world/damage/DamagableObject.h"

class SimpleDestructableObject : public DamagableObject {
public:
    float minLifeTime = 0.0f;  // the delay before switching off is uniform in [min, max] seconds
    float maxLifetime = 0.0f;

    void OnDie() override;

    static void Reflect(engine::TypeBuilder<SimpleDestructableObject>& t);

private:
    engine::Routine SwitchOffRoutine();
};
