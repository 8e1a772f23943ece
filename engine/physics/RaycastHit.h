#pragma once
// RaycastHit: one hit of a ray or shape cast; QueryTriggerInteraction: whether a query
// sees trigger colliders.
#include "engine/core/Vector3.h"

namespace engine {

class Collider;
class RigidBody;
class Transform;

enum class QueryTriggerInteraction : int {
    UseGlobal = 0,  // as Physics::queriesHitTriggers says
    Ignore = 1,
    Collide = 2,
};

struct RaycastHit {
    Vector3 point;
    Vector3 normal;        // of the surface hit, facing the query
    float distance = 0.0f;  // along the ray from its origin (the sphere's centre for casts)
    Collider* collider = nullptr;
    RigidBody* rigidbody = nullptr;  // the collider's body, null when static
    Transform* transform = nullptr;  // the body's transform, else the collider's
};

}  // namespace engine
