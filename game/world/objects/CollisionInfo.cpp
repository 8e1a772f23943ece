/*
 * Fills a contact record from its arguments, turning the raw object and material pointers into Ref
 * members.
 */
#include "game/world/objects/CollisionInfo.h"

#include <utility>

#include "engine/runtime/GameObject.h"
#include "game/world/objects/CollisionMaterial.h"

// The blade stays a plain pointer, so it must outlive the record. The last two flags come in the
// reverse of their field order, and a call that swaps them still compiles.
CollisionInfo::CollisionInfo(engine::Ref<Knife> knife, const Blade* blade, engine::GameObject* stuckObject,
                             CollisionMaterial* collisionMat, const engine::ContactPoint& contact,
                             engine::Vector2 collisionVelocity, engine::Vector2 knifeUp, float inertiaDepth,
                             float inertiaAngle, bool isStucked, bool kinematicKnife)
    : knife(std::move(knife)),
      blade(blade),
      inertiaDepth(inertiaDepth),
      inertiaAngle(inertiaAngle),
      stuckObject(stuckObject),
      contact(contact),
      collisionVelocity(collisionVelocity),
      knifeUp(knifeUp),
      kinematicKnife(kinematicKnife),
      collisionMat(collisionMat),
      isStucked(isStucked) {}
