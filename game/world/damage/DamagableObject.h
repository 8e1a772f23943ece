#pragma once
// The health of a damageable object: hits, heals, death, and a refill on every enable.
// Death does not disable the object; subclasses decide what follows.
#include "engine/core/Event.h"
#include "engine/runtime/Component.h"
#include "game/world/objects/DamageType.h"
#include "game/world/objects/IDamagable.h"

class DamagableObject : public engine::Behaviour, public IDamagable {
public:
    engine::Event<DamagableObject*> Died;
    engine::Event<DamagableObject*, DamageData> Damaged;
    engine::Event<DamagableObject*, int> Healed;  // the amount actually added

    bool IsAlive() const final { return m_health > 0; }
    engine::GameObject* gameObject() const final { return Behaviour::gameObject(); }
    int Health() const { return m_health; }
    // Stores the value; 0 or less runs OnDie.
    void SetHealth(int health);
    int MaxHealth() const { return m_maxHealth; }
    void SetMaxHealth(int maxHealth) { m_maxHealth = maxHealth; }
    DamageType DamageTypeFilter() const { return damageTypeFilter; }

    // Ignored when dead; health may go below zero; a killing blow raises Died before Damaged.
    void ApplyDamage(DamageData damage) override;
    virtual void OnDamage(DamageData damage);
    // The dead are not healed; Healed is raised with the amount added, 0 included.
    virtual void Heal(int heal);
    // Frees the knives stuck below, then raises Died.
    virtual void OnDie();
    // A Normal hit of the maximum health, through ApplyDamage.
    void Kill();

    // Health back to the maximum, no event (a maximum of 0 or less dies at once).
    // Subclasses that reset themselves on enable call this first.
    void OnEnable() override;

    static void Reflect(engine::TypeBuilder<DamagableObject>& t);

protected:
    int m_maxHealth = 0;
    DamageType damageTypeFilter = DamageType::None;
    int m_health = 0;  // run time only
};
