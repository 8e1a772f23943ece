#pragma once
// FixedJoint: holds the two bodies in the relative pose they had when it was built.
#include "engine/physics/Joint.h"

namespace engine {

class FixedJoint : public Joint {
public:
    static void Reflect(TypeBuilder<FixedJoint>& t);

protected:
    std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                        const btTransform& frameB) override;
};

}  // namespace engine
