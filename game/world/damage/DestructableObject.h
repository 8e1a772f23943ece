#pragma once
// A damageable object that is destroyed when it dies. Subclasses extend the creation step
// (Awake) and the death (OnDie), calling these first.
#include "game/world/damage/DamagableObject.h"
#include "game/world/objects/SceneEvent.h"

class DestructableObject : public DamagableObject {
public:
    SceneEvent Destructed;  // raised at the end of destruction

    // The creation step.
    void Awake() override;
    // The base death (stuck knives freed, Died raised), then Destruct.
    void OnDie() override;
    // Frees every knife still stuck below the object, then raises Destructed.
    void Destruct();

    static void Reflect(engine::TypeBuilder<DestructableObject>& t);
};
