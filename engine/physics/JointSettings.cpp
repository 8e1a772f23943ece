/*
 * Binds the members of the joint setting structs to name strings for the reflection system, so
 * that code working through a TypeBuilder can reach them without knowing the structs.
 */
#include "engine/physics/JointSettings.h"

namespace engine {

void JointLimits::Reflect(TypeBuilder<JointLimits>& t) {
    t.Field("min", &JointLimits::min).Field("max", &JointLimits::max).Field("bounciness", &JointLimits::bounciness);
}

void JointMotor::Reflect(TypeBuilder<JointMotor>& t) {
    t.Field("targetVelocity", &JointMotor::targetVelocity)
        .Field("force", &JointMotor::force)
        .Field("freeSpin", &JointMotor::freeSpin);
}

void JointSpring::Reflect(TypeBuilder<JointSpring>& t) {
    t.Field("spring", &JointSpring::spring)
        .Field("damper", &JointSpring::damper)
        .Field("targetPosition", &JointSpring::targetPosition);
}

// The names passed to Field match the member names, here and in the other structs, so renaming a
// member means deciding whether its string changes too.
void SoftJointLimit::Reflect(TypeBuilder<SoftJointLimit>& t) {
    t.Field("limit", &SoftJointLimit::limit)
        .Field("bounciness", &SoftJointLimit::bounciness)
        .Field("contactDistance", &SoftJointLimit::contactDistance);
}

void JointDrive::Reflect(TypeBuilder<JointDrive>& t) {
    t.Field("positionSpring", &JointDrive::positionSpring)
        .Field("positionDamper", &JointDrive::positionDamper)
        .Field("maximumForce", &JointDrive::maximumForce);
}

}  // namespace engine
