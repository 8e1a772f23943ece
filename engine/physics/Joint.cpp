/*
 * Holds a joint's settings and ties its lifetime to the physics world, which it joins on
 * activation and leaves on deactivation, removal or destruction. Setters that shape the constraint
 * store the value and then detach a registered joint, so the next build reads the new fields.
 * JointAssembly does the building and measures the forces.
 */
#include "engine/physics/Joint.h"

#include "engine/physics/JointAssembly.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// Bullet's vectors start uninitialised, so they are zeroed here before anything can read them.
JointState::JointState() {
    feedback.m_appliedForceBodyA.setZero();
    feedback.m_appliedTorqueBodyA.setZero();
    feedback.m_appliedForceBodyB.setZero();
    feedback.m_appliedTorqueBodyB.setZero();
    pivotInOwn.setZero();
}

JointState::~JointState() = default;

Joint::Joint() : state_(std::make_unique<JointState>()) {}

Joint::~Joint() {
    if (auto* world = PhysicsWorld::Existing()) world->RemoveJoint(*this);
}

void Joint::Reflect(TypeBuilder<Joint>& t) {
    t.Base<Component>()
        .Field("connectedBody", &Joint::connectedBody_)
        .Field("anchor", &Joint::anchor_)
        .Field("connectedAnchor", &Joint::connectedAnchor_)
        .Field("autoConfigureConnectedAnchor", &Joint::autoConfigureConnectedAnchor_)
        .Field("axis", &Joint::axis_)
        .Field("breakForce", &Joint::breakForce_)
        .Field("breakTorque", &Joint::breakTorque_)
        .Field("enableCollision", &Joint::enableCollision_);
}

void Joint::OnActivated() { PhysicsWorld::Get().AddJoint(*this); }

void Joint::OnDeactivated() {
    if (auto* world = PhysicsWorld::Existing()) world->RemoveJoint(*this);
}

void Joint::OnRemoved() { OnDeactivated(); }

void Joint::SetConnectedBody(RigidBody* body) {
    connectedBody_ = body;
    // Dropping the basis makes the next build take its zero pose from where the bodies are then.
    // Anchor changes keep it, so measured angles don't restart.
    state_->haveBasis = false;
    Rebuild();
}

void Joint::SetAnchor(Vector3 anchor) {
    anchor_ = anchor;
    Rebuild();
}

void Joint::SetConnectedAnchor(Vector3 anchor) {
    connectedAnchor_ = anchor;
    Rebuild();
}

void Joint::SetAutoConfigureConnectedAnchor(bool automatic) {
    autoConfigureConnectedAnchor_ = automatic;
    Rebuild();
}

void Joint::SetAxis(Vector3 axis) {
    axis_ = axis;
    state_->haveBasis = false;
    Rebuild();
}

void Joint::SetEnableCollision(bool enable) {
    // Bullet takes this flag only when the constraint is added, hence the rebuild.
    enableCollision_ = enable;
    Rebuild();
}

Vector3 Joint::currentForce() const { return JointAssembly::Force(*this); }

Vector3 Joint::currentTorque() const { return JointAssembly::Torque(*this); }

bool Joint::isBroken() const { return state_->broken; }

Vector3 Joint::secondaryAxisLocal() const { return Vector3::up(); }

void Joint::Rebuild() {
    if (state_->registered) PhysicsWorld::Get().DetachJoint(*this);
}

// Null while detached, which is why callers such as HingeJoint::angle() test it first.
btTypedConstraint* Joint::constraint() const { return state_->inWorld ? state_->constraint.get() : nullptr; }

}  // namespace engine
