#pragma once
// Gives a scene object an attack record when no attacker component supplies one.
#include "engine/runtime/Component.h"
#include "game/world/objects/IAttackData.h"

class AttackDataBehaviour : public engine::Behaviour, public IAttackData {
public:
    int attackPower = 1;

    int Attack() const override { return attackPower; }

    static void Reflect(engine::TypeBuilder<AttackDataBehaviour>& t);
};
