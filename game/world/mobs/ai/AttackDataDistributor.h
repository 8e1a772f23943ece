#pragma once
// Sets one damage on every damager of a mob when it is created: the objects damagers get
// objectsDamage, the knife damagers knifeDamage. Damagers switched off then keep their own.
#include "engine/runtime/Component.h"

class AttackDataDistributor : public engine::Behaviour {
public:
    int knifeDamage = 1;
    int objectsDamage = 1;

    void Awake() override;

    static void Reflect(engine::TypeBuilder<AttackDataDistributor>& t);
};
