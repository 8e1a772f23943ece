#pragma once
// Joint: the base of constraints between this object's body and a connected body
// (none = the world). Anchors are points in each side's local space; the joint's
// frame and its zero angles come from the pose when it is first built. A joint
// whose force or torque goes past its limit breaks: jointBroken is raised, every
// JointBreakReceiver behaviour on its object hears OnJointBreak, and it is destroyed.
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Mathf.h"
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "engine/runtime/Component.h"

class btRigidBody;
class btTransform;
class btTypedConstraint;

namespace engine {

class RigidBody;
struct JointState;

// A behaviour that wants to hear about its object's joints breaking.
class JointBreakReceiver {
public:
    virtual ~JointBreakReceiver() = default;
    virtual void OnJointBreak(float breakForce) = 0;
};

class Joint : public Component {
public:
    Joint();
    ~Joint() override;

    RigidBody* connectedBody() const { return connectedBody_.get(); }
    void SetConnectedBody(RigidBody* body);
    // In this object's local space.
    Vector3 anchor() const { return anchor_; }
    void SetAnchor(Vector3 anchor);
    // In the connected body's local space, or the world's when there is none.
    Vector3 connectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(Vector3 anchor);
    // When on, the connected anchor is placed where the anchor is as the joint is built.
    bool autoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
    void SetAutoConfigureConnectedAnchor(bool automatic);
    // The joint's main axis in this object's local space.
    Vector3 axis() const { return axis_; }
    void SetAxis(Vector3 axis);
    // Newtons and newton metres; infinite by default.
    float breakForce() const { return breakForce_; }
    void SetBreakForce(float force) { breakForce_ = force; }
    float breakTorque() const { return breakTorque_; }
    void SetBreakTorque(float torque) { breakTorque_ = torque; }
    // Whether the two bodies still collide with each other.
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool enable);

    // Force and torque the joint applied to this body in the last step (world space).
    Vector3 currentForce() const;
    Vector3 currentTorque() const;
    bool isBroken() const;

    // Raised with the force (or torque) that broke the joint.
    Event<float> jointBroken;

    static void Reflect(TypeBuilder<Joint>& t);

protected:
    void OnActivated() override;
    void OnDeactivated() override;
    void OnRemoved() override;

    // The constraint between the two bodies; frames are in each body's centre-of-mass
    // space, with x along the joint axis.
    virtual std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                                const btTransform& frameA,
                                                                const btTransform& frameB) = 0;
    // Limits, motors and drives; called at every step, so fields may change at any time.
    virtual void ApplySettings(btTypedConstraint& /*constraint*/) {}
    // Forces the constraint cannot express (springs), before each step.
    virtual void PreStep(btTypedConstraint& /*constraint*/, float /*dt*/) {}
    // The axis the joint's frame uses as its second axis (local space).
    virtual Vector3 secondaryAxisLocal() const;
    // Asks for the joint to be rebuilt before the next step.
    void Rebuild();

    btTypedConstraint* constraint() const;

private:
    friend struct PhysicsAccess;

    Ref<RigidBody> connectedBody_;
    Vector3 anchor_ = Vector3::zero();
    Vector3 connectedAnchor_ = Vector3::zero();
    bool autoConfigureConnectedAnchor_ = true;
    Vector3 axis_ = Vector3::right();
    float breakForce_ = Mathf::Infinity;
    float breakTorque_ = Mathf::Infinity;
    bool enableCollision_ = false;
    std::unique_ptr<JointState> state_;
};

}  // namespace engine
