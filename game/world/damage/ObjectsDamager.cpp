/*
 * Turns collisions and trigger touches into hits on damageable objects. The engine callbacks test
 * the cool-down, choose the touched object and hand it to Damage, which climbs the hierarchy for a
 * target. Only a hit that is dealt restarts the cool-down, which all the callbacks share.
 */
#include "game/world/damage/ObjectsDamager.h"

#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"
#include "game/world/objects/IDamagable.h"

namespace {
float Now() {
    return static_cast<float>(engine::Time::time);
}

IDamagable* FindDamagable(engine::GameObject* object) {
    for (engine::Transform* t = object->transform(); t; t = t->parent())
        if (auto* d = t->gameObject()->GetComponent<IDamagable>()) return d;
    return nullptr;
}
}  // namespace

bool ObjectsDamager::CanDamage() const {
    // Strictly more than the cool-down must have passed: with 0.5, a hit at 2.0 allows the next
    // one only after 2.5.
    return Now() - lastDamageTime > damageColldown;
}

const std::vector<engine::Ref<engine::Collider>>& ObjectsDamager::Colliders() {
    // The flag, not an empty list, marks the search as done, so an object without colliders is
    // searched once; colliders added later are not picked up.
    if (!collidersFound) {
        collidersFound = true;
        std::vector<engine::Collider*> found;
        gameObject()->GetComponents(found);
        for (engine::Collider* c : found) m_colliders.emplace_back(c);
    }
    return m_colliders;
}

bool ObjectsDamager::ContainsCollider(const engine::Collider* collider) {
    if (!collider) return false;
    for (const auto& c : Colliders())
        if (c.get() == collider) return true;
    return false;
}

void ObjectsDamager::OnCollisionNotify(const engine::Collision& collision) {
    if (!CanDamage()) return;
    for (const engine::ContactPoint& contact : collision.contacts) {
        // The first contact of an own collider decides: even if it hurts nothing, later contacts
        // are not tried.
        if (!ContainsCollider(contact.thisCollider)) continue;
        engine::Collider* otherCollider = contact.otherCollider;
        if (!otherCollider) return;
        engine::RigidBody* body = otherCollider->attachedRigidbody();
        Damage(body ? body->gameObject() : otherCollider->gameObject());
        return;
    }
}

void ObjectsDamager::DamageContact(const engine::Collision& collision) {
    if (CanDamage() && collision.collider) Damage(collision.collider->gameObject());
}

void ObjectsDamager::OnTriggerEnter(engine::Collider* other) {
    if (CanDamage() && other) Damage(other->gameObject());
}

// The cool-down is not tested here, so a direct call hits at once; the callbacks test it
// beforehand.
void ObjectsDamager::Damage(engine::GameObject* other) {
    if (!other) return;
    IDamagable* damagable = FindDamagable(other);
    if (!damagable) return;
    // A plain child collider counts for the body above it only on the body's own layer.
    if (damagable->gameObject()->layer() != other->layer()) return;
    // Set before the damage is applied, so a callback set off by the hit already finds the
    // cool-down running.
    lastDamageTime = Now();
    damagable->ApplyDamage(DamageData(damage));
    Damaged.Raise();
}

void ObjectsDamager::Reflect(engine::TypeBuilder<ObjectsDamager>& t) {
    t.Base<engine::Behaviour>()
        .Interface<ICollisionNotify>()
        .Field("damage", &ObjectsDamager::damage)
        .Field("damageColldown", &ObjectsDamager::damageColldown)
        .Method("SetDamage", &ObjectsDamager::SetDamage);
}

REFLECT_TYPE(ObjectsDamager);
