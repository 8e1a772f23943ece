#pragma once
// The record of one knife contact, filled by the knife's stick test.
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/physics/Collision.h"

class Knife;
struct Blade;
class CollisionMaterial;

namespace engine {
class GameObject;
}

struct CollisionInfo {
    engine::Ref<Knife> knife;
    const Blade* blade = nullptr;  // the deepest blade; none without a receiver or material
    float inertiaDepth = 0.0f;     // world units
    float inertiaAngle = 0.0f;     // degrees, signed by the spin
    engine::Ref<engine::GameObject> stuckObject;
    engine::ContactPoint contact;  // the sticking point, else the last one examined
    engine::Vector2 collisionVelocity;
    engine::Vector2 knifeUp;
    bool kinematicKnife = false;
    engine::Ref<CollisionMaterial> collisionMat;
    bool isStucked = false;

    CollisionInfo() = default;
    // The knife comes as a handle so this file needs no knife header.
    CollisionInfo(engine::Ref<Knife> knife, const Blade* blade, engine::GameObject* stuckObject,
                  CollisionMaterial* collisionMat, const engine::ContactPoint& contact,
                  engine::Vector2 collisionVelocity, engine::Vector2 knifeUp, float inertiaDepth,
                  float inertiaAngle, bool isStucked, bool kinematicKnife);
};
