#pragma once
// The body of every enemy of a level: a damageable object that the bot's attack brain aims
// at. Behaviour modules on the same object steer it; its hit colliders below pass hits to it.
#include "engine/runtime/Routine.h"
#include "game/world/damage/DamagableObject.h"
#include "game/world/objects/SceneEvent.h"

class BaseMob : public DamagableObject {
public:
    SceneEvent Destructed;  // raised by the death routine once the body is gone
    float deathTime = 3.0f;

    // Points every hit collider below at this body, inactive ones included: a collider that is
    // switched on later must still hurt the mob.
    void Awake() override;
    // UpdateInternal while alive: the dead think no more.
    void Update() override;
    void OnDie() override;

    // Waits deathTime, frees stuck knives, switches the object off, raises Destructed and
    // returns the pooled parts below.
    virtual engine::Routine DieRoutine();
    virtual void UpdateInternal() {}

    static void Reflect(engine::TypeBuilder<BaseMob>& t);

protected:
    // Unsticks every knife stuck in this object or below.
    void UnstuckKnives();
};
