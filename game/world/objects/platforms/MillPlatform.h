#pragma once
// A free-turning wheel: a motor spins it at a set speed, a stuck knife weighs it down and a
// sticking knife pushes it at the contact point.
#include "engine/core/Vector3.h"
#include "engine/runtime/Component.h"
#include "game/world/objects/CollisionInfo.h"

namespace engine {
class RigidBody;
}
class Knife;
class CollisionObject;
class PlaceTransformNotificationReciever;

class MillPlatform : public engine::Behaviour {
public:
    engine::Ref<engine::RigidBody> rigidbody;  // turns about z
    engine::Ref<CollisionObject> collisionObject;
    engine::Ref<PlaceTransformNotificationReciever> placeTransformNotificationReciever;
    float friction = 0.0f;  // angular drag given to the body
    bool useRotationMotor = false;
    float speed = 70.0f;        // degrees per second about z
    float acceleration = 1.0f;  // motor blend rate per second
    bool deactivateWithKnife = false;
    float activationDelayAfterKnfe = 0.0f;  // seconds
    engine::Vector3 localPoint;

    void Awake() override;
    void FixedUpdate() override;

    void HandleCollision(CollisionInfo info);
    void HandleKnifePlace(Knife* knife);
    void HandleKnifeRemove(Knife* knife);

    Knife* ChildKnife() const { return childKnife.get(); }
    engine::Vector3 NormalAngularVelocity() const { return normalAngularVelocity; }
    float ActivationTimer() const { return activationTimer; }

    static void Reflect(engine::TypeBuilder<MillPlatform>& t);

private:
    engine::Ref<Knife> childKnife;
    engine::Vector3 normalAngularVelocity;  // radians per second
    float activationTimer = 0.0f;           // seconds since the knife left
};
