#pragma once
// The stick-or-bounce test of one knife contact: per blade, the blade's angle against the
// surface normal and the depth it would reach decide whether the knife sticks.
#include "engine/physics/Collision.h"
#include "game/world/objects/CollisionInfo.h"

class Knife;

class KnifePhysics {
public:
    static constexpr float CONTACT_DOT_THRESH = 0.2f;
    static constexpr float STUCK_DURATION = 1.0f / 60.0f;  // seconds of travel a depth is made of

    // Builds the contact record and tells the struck object's receiver before returning it.
    static CollisionInfo HandleCollision(Knife& knife, const engine::Collision& collision);
};
