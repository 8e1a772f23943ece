#pragma once
// Hurts every damageable object its colliders touch, at most once per cool-down. The cool-down
// starts with a hit: a touch that hurts nothing leaves the damager ready.
#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Component.h"
#include "game/world/objects/ICollisionNotify.h"

class ObjectsDamager : public engine::Behaviour, public ICollisionNotify {
public:
    engine::Event<> Damaged;  // after each hit dealt
    int32_t damage = 1;
    float damageColldown = 0.5f;  // game seconds between two hits

    bool CanDamage() const;
    // The colliders on the damager's own object, collected on first use.
    const std::vector<engine::Ref<engine::Collider>>& Colliders();
    bool ContainsCollider(const engine::Collider* collider);
    void SetDamage(int dmg) { damage = dmg; }
    // Hurts the IDamagable on other or the nearest above it, when it is on other's layer.
    void Damage(engine::GameObject* other);

    // A part of a compound body: the first contact made by one of this damager's colliders.
    void OnCollisionNotify(const engine::Collision& collision) override;
    void OnCollisionEnter(const engine::Collision& collision) override { DamageContact(collision); }
    void OnCollisionStay(const engine::Collision& collision) override { DamageContact(collision); }
    void OnTriggerEnter(engine::Collider* other) override;

    static void Reflect(engine::TypeBuilder<ObjectsDamager>& t);

private:
    void DamageContact(const engine::Collision& collision);

    float lastDamageTime = 0.0f;
    std::vector<engine::Ref<engine::Collider>> m_colliders;
    bool collidersFound = false;
};
