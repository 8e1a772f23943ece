#pragma once
// Plain settings shared by the joints. Angles in degrees, angular speeds in degrees per second.
#include <limits>

#include "engine/core/Reflection.h"

namespace engine {

// Angle range of a hinge.
struct JointLimits {
    float min = 0.0f;
    float max = 0.0f;
    float bounciness = 0.0f;
    static void Reflect(TypeBuilder<JointLimits>& t);
};

// Drives a hinge towards targetVelocity with at most force (newton metres).
struct JointMotor {
    float targetVelocity = 0.0f;
    float force = 0.0f;
    bool freeSpin = false;  // never brakes, only speeds up
    static void Reflect(TypeBuilder<JointMotor>& t);
};

// Pulls a hinge towards targetPosition: torque = spring * error (radians) - damper * speed (radians/s).
struct JointSpring {
    float spring = 0.0f;
    float damper = 0.0f;
    float targetPosition = 0.0f;
    static void Reflect(TypeBuilder<JointSpring>& t);
};

// A limit of a configurable joint (metres, or degrees for angular limits).
struct SoftJointLimit {
    float limit = 0.0f;
    float bounciness = 0.0f;
    float contactDistance = 0.0f;
    static void Reflect(TypeBuilder<SoftJointLimit>& t);
};

// An angular drive of a configurable joint towards its target rotation.
struct JointDrive {
    float positionSpring = 0.0f;
    float positionDamper = 0.0f;
    float maximumForce = std::numeric_limits<float>::max();
    static void Reflect(TypeBuilder<JointDrive>& t);
};

}  // namespace engine
