/*
 * Registers the attack power as a reflected field and IAttackData as an interface.
 */
#include "game/world/objects/AttackDataBehaviour.h"

void AttackDataBehaviour::Reflect(engine::TypeBuilder<AttackDataBehaviour>& t) {
    t.Base<engine::Behaviour>().Interface<IAttackData>().Field("attackPower", &AttackDataBehaviour::attackPower);
}

REFLECT_TYPE(AttackDataBehaviour);
