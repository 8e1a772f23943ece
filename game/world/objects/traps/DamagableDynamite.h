#pragma once
// A charge the knife can shoot: killed by a real hit (never by a scratch), it blinks for its
// delay and then explodes; Died is raised only after the blast.
#include "engine/core/Object.h"
#include "engine/runtime/Routine.h"
#include "game/world/damage/DamagableObject.h"

class Dynamite;
class ToonBlinker;

class DamagableDynamite : public DamagableObject {
public:
    float detonationDelay = 0.0f;
    engine::Ref<Dynamite> dynamite;
    engine::Ref<ToonBlinker> blinker;

    bool IsCountingDown() const;

    void ApplyDamage(DamageData damage) override;
    void OnDie() override;
    void OnEnable() override;

    static void Reflect(engine::TypeBuilder<DamagableDynamite>& t);

private:
    engine::Routine Detonation();
    void Detonate();

    engine::RoutineHandle countdown;
};
