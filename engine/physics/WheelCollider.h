#pragma once
// WheelCollider: a wheel of the body above it, modelled as a ray along the object's
// down axis with a spring-damper suspension, a motor, a brake and steering. The wheel
// pushes the body from below; it has no shape of its own.
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/physics/JointSettings.h"
#include "engine/runtime/Component.h"

namespace engine {

class Collider;
class RigidBody;

class WheelCollider : public Component {
public:
    // Read at every step, so they may change at any time.
    Vector3 center = Vector3::zero();  // the wheel's mount in local space
    float radius = 0.5f;
    float suspensionDistance = 0.3f;   // travel below the mount, metres
    // spring: newtons per metre of compression; damper: newtons per metre per second.
    JointSpring suspensionSpring = {35000.0f, 4500.0f, 0.5f};
    float mass = 20.0f;
    float motorTorque = 0.0f;  // newton metres, positive drives along the wheel's forward
    float brakeTorque = 0.0f;
    float steerAngle = 0.0f;   // degrees about the object's up axis
    float sidewaysFriction = 1.0f;  // share of the load that can stop sideways sliding

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    RigidBody* attachedRigidbody() const;
    bool isGrounded() const { return grounded_; }
    // Revolutions per minute; positive rolling forward.
    float rpm() const { return rpm_; }
    // What the wheel stands on, or null.
    Collider* groundCollider() const { return ground_.get(); }
    // Where a wheel model goes: the centre at the suspension's current length, turned by
    // steering and by its spin.
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;

    static void Reflect(TypeBuilder<WheelCollider>& t);

protected:
    void OnActivated() override;
    void OnDeactivated() override;
    void OnRemoved() override;

private:
    friend struct PhysicsAccess;
    // One step of suspension and tyre forces on the body; share is this wheel's part of it.
    void Simulate(float dt, float share);
    float SuspensionForce(float compression, float speed, float mass, float dt) const;
    void Reset();

    bool enabled_ = true;
    bool registered_ = false;
    bool grounded_ = false;
    float rpm_ = 0.0f;
    float spin_ = 0.0f;        // degrees turned so far
    float extension_ = 0.0f;   // current suspension length below the mount
    Ref<Collider> ground_;
};

}  // namespace engine
