/*
 * Connects one object's hits to an overridable reaction that does nothing by default. The
 * subscription is made in Awake, so damagableObject must be set by then, and a subclass with its
 * own Awake has to call this one.
 */
#include "game/world/damage/DamagableObjectReaction.h"

void DamagableObjectReaction::Awake() {
    // Through a lambda so that a subclass's override is what runs.
    if (DamagableObject* damagable = damagableObject.get())
        damagable->Damaged.Subscribe(
            this, [this](DamagableObject* d, DamageData damage) { DamageReaction(d, damage); });
}

void DamagableObjectReaction::DamageReaction(DamagableObject*, DamageData) {}

void DamagableObjectReaction::Reflect(engine::TypeBuilder<DamagableObjectReaction>& t) {
    t.Base<engine::Behaviour>().Field("damagableObject", &DamagableObjectReaction::damagableObject);
}

REFLECT_TYPE(DamagableObjectReaction);
