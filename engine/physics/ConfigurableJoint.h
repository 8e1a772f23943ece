#pragma once
// ConfigurableJoint: each of the six degrees of freedom locked, limited or free, in the
// joint's frame (x = axis, y = secondaryAxis, z = their cross product), with angular
// drives towards targetRotation. Angular y and z limits are symmetric.
#include "engine/core/Quaternion.h"
#include "engine/physics/Joint.h"
#include "engine/physics/JointSettings.h"

namespace engine {

enum class ConfigurableJointMotion : int { Locked = 0, Limited = 1, Free = 2 };

class ConfigurableJoint : public Joint {
public:
    Vector3 secondaryAxis() const { return secondaryAxis_; }
    void SetSecondaryAxis(Vector3 axis);

    // Read at every step, so they may change at any time.
    ConfigurableJointMotion xMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion yMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion zMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularXMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularYMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularZMotion = ConfigurableJointMotion::Free;
    // Distance the anchor may stray from the connected anchor on limited axes.
    SoftJointLimit linearLimit;
    SoftJointLimit lowAngularXLimit;
    SoftJointLimit highAngularXLimit;
    SoftJointLimit angularYLimit;  // keep below 90 degrees
    SoftJointLimit angularZLimit;
    JointDrive angularXDrive;
    JointDrive angularYZDrive;
    // Rotation the drives pull towards, relative to the built pose.
    Quaternion targetRotation = Quaternion::identity();

    // Current angles about the joint's x, y and z axes, in degrees.
    Vector3 angles() const;

    static void Reflect(TypeBuilder<ConfigurableJoint>& t);

protected:
    std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                        const btTransform& frameB) override;
    void ApplySettings(btTypedConstraint& constraint) override;
    Vector3 secondaryAxisLocal() const override { return secondaryAxis_; }

private:
    Vector3 secondaryAxis_ = Vector3::up();
};

}  // namespace engine
