#include "engine/physics/HingeJoint.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/Mathf.h"

namespace engine {
namespace {

// Bullet's hinge turns about its frame's z; ours about the joint's x. This frame change
// maps z to x (and x to y, y to z).
const btTransform& ZToX() {
    static const btTransform t(btMatrix3x3(0, 0, 1, 1, 0, 0, 0, 1, 0));
    return t;
}

btVector3 WorldAxis(btHingeConstraint& h) {
    return h.getRigidBodyA().getWorldTransform().getBasis() * h.getAFrame().getBasis().getColumn(2);
}

// Radians per second of A about the axis, relative to B.
btScalar RelativeSpeed(btHingeConstraint& h) {
    return (h.getRigidBodyA().getAngularVelocity() - h.getRigidBodyB().getAngularVelocity()).dot(WorldAxis(h));
}

}  // namespace

REFLECT_TYPE(HingeJoint);

void HingeJoint::Reflect(TypeBuilder<HingeJoint>& t) {
    t.Base<Joint>()
        .Field("useLimits", &HingeJoint::useLimits)
        .Field("limits", &HingeJoint::limits)
        .Field("useMotor", &HingeJoint::useMotor)
        .Field("motor", &HingeJoint::motor)
        .Field("useSpring", &HingeJoint::useSpring)
        .Field("spring", &HingeJoint::spring);
}

std::unique_ptr<btTypedConstraint> HingeJoint::CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                                const btTransform& frameA, const btTransform& frameB) {
    return std::make_unique<btHingeConstraint>(a, b, frameA * ZToX(), frameB * ZToX(), false);
}

void HingeJoint::ApplySettings(btTypedConstraint& constraint) {
    auto& h = static_cast<btHingeConstraint&>(constraint);
    // A lower limit above the upper one leaves the hinge free.
    if (useLimits) h.setLimit(limits.min * Mathf::Deg2Rad, limits.max * Mathf::Deg2Rad);
    else h.setLimit(1.0f, -1.0f);
}

void HingeJoint::PreStep(btTypedConstraint& constraint, float dt) {
    auto& h = static_cast<btHingeConstraint&>(constraint);
    const btScalar target = motor.targetVelocity * Mathf::Deg2Rad;
    const btScalar speed = RelativeSpeed(h);
    // A free-spinning motor never holds the hinge back once it runs faster than asked.
    const bool brakes = target >= 0 ? speed > target : speed < target;
    const bool drive = useMotor && motor.force > 0 && !(motor.freeSpin && brakes);
    h.enableAngularMotor(drive, target, motor.force * dt);
    if (!useSpring) return;
    const btScalar error = spring.targetPosition * Mathf::Deg2Rad - h.getHingeAngle();
    const btVector3 torque = WorldAxis(h) * (spring.spring * error - spring.damper * speed);
    h.getRigidBodyA().applyTorque(torque);
    if (!h.getRigidBodyB().isStaticOrKinematicObject()) h.getRigidBodyB().applyTorque(-torque);
}

float HingeJoint::angle() const {
    auto* h = static_cast<btHingeConstraint*>(constraint());
    return h ? h->getHingeAngle() * Mathf::Rad2Deg : 0.0f;
}

float HingeJoint::velocity() const {
    auto* h = static_cast<btHingeConstraint*>(constraint());
    return h ? RelativeSpeed(*h) * Mathf::Rad2Deg : 0.0f;
}

}  // namespace engine
