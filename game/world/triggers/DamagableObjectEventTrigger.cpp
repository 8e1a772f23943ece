/*
 * Relays the two events of the damage component to events wired in scene data, dropping their
 * arguments. Awake makes both subscriptions with this component as the subscriber; on an object
 * without a damage component nothing is relayed.
 */
#include "game/world/triggers/DamagableObjectEventTrigger.h"

#include "engine/runtime/GameObject.h"
#include "game/world/damage/DamagableObject.h"

void DamagableObjectEventTrigger::Awake() {
    DamagableObject* damagable = GetComponent<DamagableObject>();
    if (!damagable) return;
    damagable->Died.Subscribe(this, [this](DamagableObject*) { OnDie.Invoke(); });
    damagable->Damaged.Subscribe(this, [this](DamagableObject*, DamageData) { OnDamage.Invoke(); });
}

void DamagableObjectEventTrigger::Reflect(engine::TypeBuilder<DamagableObjectEventTrigger>& t) {
    t.Base<engine::Behaviour>()
        .Field("OnDie", &DamagableObjectEventTrigger::OnDie)
        .Field("OnDamage", &DamagableObjectEventTrigger::OnDamage);
}

REFLECT_TYPE(DamagableObjectEventTrigger);
