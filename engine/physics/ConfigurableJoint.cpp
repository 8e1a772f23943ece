/*
 * Turns the joint's motions, limits and drives into a Bullet six-degree spring constraint.
 * CreateConstraint builds it from the two frames and sets only the stop correction; ApplySettings
 * then writes the public fields into it, with Range choosing each axis's limits and Drive setting
 * the angular springs. Degrees become radians on the way in and turn back in angles(). The
 * downcasts hold because CreateConstraint makes no other constraint type.
 */
#include "engine/physics/ConfigurableJoint.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/Mathf.h"
#include "engine/physics/BulletMath.h"

namespace engine {
namespace {

// Bullet's limits: equal ends lock, a lower end above the upper one frees.
void Range(ConfigurableJointMotion motion, float low, float high, btScalar& lower, btScalar& upper) {
    // Limited with both ends at 0 locks the axis too, and a negative symmetric limit frees it: -1
    // gives 1 to -1.
    switch (motion) {
        case ConfigurableJointMotion::Locked: lower = upper = 0; break;
        case ConfigurableJointMotion::Limited: lower = low; upper = high; break;
        case ConfigurableJointMotion::Free: lower = 1; upper = -1; break;
    }
}

void Drive(btGeneric6DofSpring2Constraint& c, int axis, const JointDrive& drive, btScalar target) {
    // Bullet numbers the linear axes 0 to 2 and the angular ones 3 to 5, so axis 1 here is index
    // 4.
    const int index = 3 + axis;
    const bool on = drive.positionSpring > 0 || drive.positionDamper > 0;
    c.enableSpring(index, on);
    if (!on) return;
    c.setStiffness(index, drive.positionSpring);
    c.setDamping(index, drive.positionDamper);
    c.setEquilibriumPoint(index, target);
}

}  // namespace

REFLECT_TYPE(ConfigurableJoint);

void ConfigurableJoint::Reflect(TypeBuilder<ConfigurableJoint>& t) {
    t.Base<Joint>()
        .Field("secondaryAxis", &ConfigurableJoint::secondaryAxis_)
        .Field("xMotion", &ConfigurableJoint::xMotion)
        .Field("yMotion", &ConfigurableJoint::yMotion)
        .Field("zMotion", &ConfigurableJoint::zMotion)
        .Field("angularXMotion", &ConfigurableJoint::angularXMotion)
        .Field("angularYMotion", &ConfigurableJoint::angularYMotion)
        .Field("angularZMotion", &ConfigurableJoint::angularZMotion)
        .Field("linearLimit", &ConfigurableJoint::linearLimit)
        .Field("lowAngularXLimit", &ConfigurableJoint::lowAngularXLimit)
        .Field("highAngularXLimit", &ConfigurableJoint::highAngularXLimit)
        .Field("angularYLimit", &ConfigurableJoint::angularYLimit)
        .Field("angularZLimit", &ConfigurableJoint::angularZLimit)
        .Field("angularXDrive", &ConfigurableJoint::angularXDrive)
        .Field("angularYZDrive", &ConfigurableJoint::angularYZDrive)
        .Field("targetRotation", &ConfigurableJoint::targetRotation);
}

void ConfigurableJoint::SetSecondaryAxis(Vector3 axis) {
    // Stored first, so a frame built during SetAxis from secondaryAxisLocal() gets the new axis.
    secondaryAxis_ = axis;
    SetAxis(this->axis());  // a new frame
}

std::unique_ptr<btTypedConstraint> ConfigurableJoint::CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                                       const btTransform& frameA,
                                                                       const btTransform& frameB) {
    // RO_XYZ fixes the order the angles are split in; the middle one, y, is unique only within 90
    // degrees either way.
    auto c = std::make_unique<btGeneric6DofSpring2Constraint>(a, b, frameA, frameB, RO_XYZ);
    // Locked and limited axes win back drift quickly, so chains of links stay straight.
    for (int axis = 0; axis < 6; ++axis) c->setParam(BT_CONSTRAINT_STOP_ERP, btScalar(0.8), axis);
    return c;
}

void ConfigurableJoint::ApplySettings(btTypedConstraint& constraint) {
    auto& c = static_cast<btGeneric6DofSpring2Constraint&>(constraint);
    const float l = linearLimit.limit;
    btVector3 lower, upper;
    Range(xMotion, -l, l, lower[0], upper[0]);
    Range(yMotion, -l, l, lower[1], upper[1]);
    Range(zMotion, -l, l, lower[2], upper[2]);
    c.setLinearLowerLimit(lower);
    c.setLinearUpperLimit(upper);
    // The linear limits are already copied into the constraint, so lower and upper can be reused.
    // The x ends keep their own signs, say -20 and 60, while a y limit of 40 becomes -40 to 40.
    const float d = Mathf::Deg2Rad;
    Range(angularXMotion, lowAngularXLimit.limit * d, highAngularXLimit.limit * d, lower[0], upper[0]);
    Range(angularYMotion, -angularYLimit.limit * d, angularYLimit.limit * d, lower[1], upper[1]);
    Range(angularZMotion, -angularZLimit.limit * d, angularZLimit.limit * d, lower[2], upper[2]);
    c.setAngularLowerLimit(lower);
    c.setAngularUpperLimit(upper);
    const Vector3 target = targetRotation.eulerAngles();
    // Takes the short way round: 350 degrees becomes -10, about -0.17 radians.
    auto wrap = [](float degrees) { return Mathf::DeltaAngle(0.0f, degrees) * Mathf::Deg2Rad; };
    Drive(c, 0, angularXDrive, wrap(target.x));
    Drive(c, 1, angularYZDrive, wrap(target.y));
    Drive(c, 2, angularYZDrive, wrap(target.z));
}

Vector3 ConfigurableJoint::angles() const {
    auto* c = static_cast<btGeneric6DofSpring2Constraint*>(constraint());
    if (!c) return Vector3::zero();
    // Brings the cached angles up to the bodies' present poses; otherwise they would date from the
    // last solve.
    c->calculateTransforms();
    // Bullet's Euler angles of the connected frame seen from this one come out as this
    // body's turn relative to the connected one, which is the joint's own sense.
    return FromBt(btVector3(c->getAngle(0), c->getAngle(1), c->getAngle(2))) * Mathf::Rad2Deg;
}

}  // namespace engine
