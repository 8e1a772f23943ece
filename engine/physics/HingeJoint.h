#pragma once
// HingeJoint: lets the body turn about the joint axis only, through the anchor.
// Positive angles and speeds turn clockwise when looking along the axis (world
// convention); angle() is this body's turn relative to the connected one.
#include "engine/physics/Joint.h"
#include "engine/physics/JointSettings.h"

namespace engine {

class HingeJoint : public Joint {
public:
    // Read at every step, so they may change at any time.
    bool useLimits = false;
    JointLimits limits;
    bool useMotor = false;
    JointMotor motor;
    bool useSpring = false;
    JointSpring spring;

    // Degrees, 0 where the joint was built; 0 while it is not simulated.
    float angle() const;
    // Degrees per second about the axis, relative to the connected body.
    float velocity() const;

    static void Reflect(TypeBuilder<HingeJoint>& t);

protected:
    std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                        const btTransform& frameB) override;
    void ApplySettings(btTypedConstraint& constraint) override;
    void PreStep(btTypedConstraint& constraint, float dt) override;
};

}  // namespace engine
