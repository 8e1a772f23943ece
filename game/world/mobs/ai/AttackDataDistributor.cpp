/*
 * Copies the two damage settings into the object's damagers once, in Awake, so later changes to
 * these fields do not reach damagers already set.
 */
#include "game/world/mobs/ai/AttackDataDistributor.h"

#include "game/knife/KnifeDamager.h"
#include "game/world/damage/ObjectsDamager.h"
#include "game/world/objects/ActiveHierarchy.h"

// A damager added to the object after this has run is not visited.
void AttackDataDistributor::Awake() {
    for (ObjectsDamager* damager : ActiveHierarchy::GetComponents<ObjectsDamager>(gameObject()))
        damager->damage = objectsDamage;
    for (KnifeDamager* damager : ActiveHierarchy::GetComponents<KnifeDamager>(gameObject()))
        damager->SetDamage(knifeDamage);
}

void AttackDataDistributor::Reflect(engine::TypeBuilder<AttackDataDistributor>& t) {
    t.Base<engine::Behaviour>()
        .Field("knifeDamage", &AttackDataDistributor::knifeDamage)
        .Field("objectsDamage", &AttackDataDistributor::objectsDamage);
}

REFLECT_TYPE(AttackDataDistributor);
