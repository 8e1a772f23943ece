#pragma once
// Base of reactions to the hits of one DamagableObject.
#include "engine/runtime/Component.h"
#include "game/world/damage/DamagableObject.h"

class DamagableObjectReaction : public engine::Behaviour {
public:
    engine::Ref<DamagableObject> damagableObject;

    void Awake() override;
    virtual void DamageReaction(DamagableObject* damagable, DamageData damage);

    static void Reflect(engine::TypeBuilder<DamagableObjectReaction>& t);
};
