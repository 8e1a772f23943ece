/*
 * Keeps an object's health and announces its changes through events. Damage, healing and enabling
 * all work on m_health, and OnDie runs when a hit or a set value leaves it at 0 or below.
 */
#include "game/world/damage/DamagableObject.h"

#include <algorithm>

#include "engine/runtime/GameObject.h"
#include "game/core/Extensions.h"
#include "game/world/objects/ActiveHierarchy.h"
#include "game/world/objects/IStuckBody.h"

// Does not check for an earlier death: setting 0 on a dead object runs OnDie again, whereas
// ApplyDamage returns early.
void DamagableObject::SetHealth(int health) {
    m_health = health;
    if (m_health <= 0) OnDie();
}

void DamagableObject::ApplyDamage(DamageData damage) {
    if (m_health <= 0) return;
    // With health 3, a hit of 5 leaves -2 and runs OnDie once; later hits stop at the check above.
    m_health -= damage.Damage();
    if (m_health <= 0) OnDie();
    OnDamage(damage);
}

void DamagableObject::OnDamage(DamageData damage) {
    Damaged.Raise(this, damage);
}

void DamagableObject::Heal(int heal) {
    if (m_health <= 0) return;
    // A negative heal counts as 0, and the maximum caps the rest: at 7 of 10, a heal of 5 adds 3.
    const int amount = std::min(std::max(heal, 0), m_maxHealth - m_health);
    SetHealth(m_health + amount);
    Healed.Raise(this, amount);
}

void DamagableObject::OnEnable() {
    SetHealth(m_maxHealth);
}

void DamagableObject::OnDie() {
    // Stuck knives are children of what they stuck in; the dead cannot hold them.
    Extensions::Unstuck(ActiveHierarchy::GetComponents<IStuckBody>(gameObject()));
    Died.Raise(this);
}

void DamagableObject::Kill() {
    ApplyDamage(DamageData(m_maxHealth));
}

void DamagableObject::Reflect(engine::TypeBuilder<DamagableObject>& t) {
    t.Base<engine::Behaviour>()
        .Interface<IDamagable>()
        .Field("m_maxHealth", &DamagableObject::m_maxHealth)
        .Field("damageTypeFilter", &DamagableObject::damageTypeFilter)
        .Method("Kill", &DamagableObject::Kill)
        .Method("Heal", &DamagableObject::Heal);
}

REFLECT_TYPE(DamagableObject);
