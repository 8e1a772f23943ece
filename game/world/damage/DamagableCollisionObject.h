#pragma once
// A hit collider of a compound object: a knife-contact receiver that passes hits to its owner.
#include "engine/core/Event.h"
#include "game/world/damage/DamagableObject.h"
#include "game/world/objects/CollisionObject.h"
#include "game/world/objects/IDamagable.h"

class DamagableCollisionObject : public CollisionObject, public IDamagable {
public:
    // Raised for every hit that reaches this collider, also when the owner is dead.
    engine::Event<DamageData> Damaged;

    // Leave empty to have it set from code (a mob points its colliders at itself).
    engine::Ref<DamagableObject> damagableObject;

    // False without an owner.
    bool IsAlive() const override;
    // This collider's own object, not the owner's.
    engine::GameObject* gameObject() const override { return CollisionObject::gameObject(); }
    void ApplyDamage(DamageData damage) override;
    void Init(DamagableObject* damObj) { damagableObject = damObj; }

    static void Reflect(engine::TypeBuilder<DamagableCollisionObject>& t);
};
