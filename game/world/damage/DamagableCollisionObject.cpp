#include "game/world/damage/DamagableCollisionObject.h"

bool DamagableCollisionObject::IsAlive() const {
    const DamagableObject* owner = damagableObject.get();
    return owner && owner->Health() > 0;
}

void DamagableCollisionObject::ApplyDamage(DamageData damage) {
    Damaged.Raise(damage);
    // A collider whose owner is missing or gone takes the hit with no effect.
    if (DamagableObject* owner = damagableObject.get()) owner->ApplyDamage(damage);
}

void DamagableCollisionObject::Reflect(engine::TypeBuilder<DamagableCollisionObject>& t) {
    t.Base<CollisionObject>().Interface<IDamagable>().Field("damagableObject",
                                                            &DamagableCollisionObject::damagableObject);
}

REFLECT_TYPE(DamagableCollisionObject);
