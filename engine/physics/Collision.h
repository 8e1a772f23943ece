#pragma once
// Collision: what OnCollisionEnter/Stay/Exit tell a behaviour about one collider pair,
// from the side of the receiving collider. Valid only during the call.
#include <span>

#include "engine/core/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class RigidBody;
class Transform;

struct ContactPoint {
    Vector3 point;   // world point midway between the two surfaces
    Vector3 normal;  // unit, pointing out of the other collider's surface towards this one
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
    float separation = 0.0f;  // negative while the shapes overlap
    float impulse = 0.0f;     // along normal, applied in the last step
};

class Collision {
public:
    Collider* collider = nullptr;        // the other collider
    RigidBody* rigidbody = nullptr;      // the other collider's body; null when static
    GameObject* gameObject = nullptr;    // the other body's object, else the other collider's
    Transform* transform = nullptr;      // the transform of gameObject
    // The other body's velocity minus this body's, before the step's solver changed them.
    Vector3 relativeVelocity;
    // Total impulse the step applied to this side (along the normals).
    Vector3 impulse;
    // Empty for exits.
    std::span<const ContactPoint> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts[static_cast<size_t>(index)]; }
};

}  // namespace engine
