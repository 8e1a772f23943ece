/*
 * Funnels three kinds of contact, the knife's own stick test, a body collision and a trigger
 * entry, into TryDamageKnife. That method filters out failed knives and repeats within a physics
 * step, then applies the damage. Each entry point then chooses where its particles appear.
 */
#include "game/knife/KnifeDamager.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"
#include "game/knife/Knife.h"

void KnifeDamager::Awake() {
    CollisionObject::Awake();
    if (useAttackDataProvider)
        if (engine::GameObject* provider = attackDataProviderObject.get())
            attackData = provider->GetComponent<IAttackData>();
}

int KnifeDamager::Damage() const {
    const IAttackData* attack = attackData.get();
    // Asked afresh for each hit, so a changed attack counts at once.
    return useAttackDataProvider && attack ? attack->Attack() : damage;
}

bool KnifeDamager::DamagedInThisStep(const Knife* knife) {
    // Exact comparison works because fixedTime holds one value throughout a physics step. The list
    // is emptied by the first query of a new step, which therefore finds no earlier hit.
    if (engine::Time::fixedTime != damageStep) {
        damageStep = engine::Time::fixedTime;
        damagedKnives.clear();
        return false;
    }
    for (const auto& k : damagedKnives)
        if (k.get() == knife) return true;
    return false;
}

bool KnifeDamager::TryDamageKnife(Knife* knife) {
    if (!knife || (knife->IsFailed() && !damageKnifeIfFailed)) return false;
    if (DamagedInThisStep(knife)) return false;
    // Recorded before the damage, so a contact reported while ApplyDamage runs is already refused.
    damagedKnives.emplace_back(knife);
    knife->ApplyDamage(Damage(), true);
    Damaged.Raise();
    return true;
}

void KnifeDamager::OnCollision(CollisionInfo collisionInfo) {
    TryDamageKnife(collisionInfo.knife.get());
    SpawnEffect(collisionInfo.isStucked, collisionInfo.contact.point, collisionInfo.contact.normal);
}

void KnifeDamager::OnCollisionEnter(const engine::Collision& collision) {
    CollisionObject::OnCollisionEnter(collision);
    engine::RigidBody* body = collision.rigidbody;
    if (!body || !TryDamageKnife(body->GetComponent<Knife>())) return;
    // A collision without contact points still hurts the knife but shows no particles.
    if (!collision.contacts.empty()) SpawnEffect(false, collision.contacts[0].point, collision.contacts[0].normal);
}

void KnifeDamager::OnTriggerEnter(engine::Collider* other) {
    // The collider may sit on a child of the knife, hence the search up through its parents.
    if (!other || !TryDamageKnife(other->GetComponentInParent<Knife>())) return;
    // A trigger entry carries no contact point or normal, so the collider's position and up
    // direction take their place.
    SpawnEffect(false, other->transform()->position(), other->transform()->up());
}

void KnifeDamager::Reflect(engine::TypeBuilder<KnifeDamager>& t) {
    t.Base<CollisionObject>()
        .Field("damageKnifeIfFailed", &KnifeDamager::damageKnifeIfFailed)
        .Field("useAttackDataProvider", &KnifeDamager::useAttackDataProvider)
        .Field("damage", &KnifeDamager::damage)
        .Field("attackDataProviderObject", &KnifeDamager::attackDataProviderObject)
        .Method("SetDamage", &KnifeDamager::SetDamage);
}

REFLECT_TYPE(KnifeDamager);
