#pragma once
// JointAssembly: builds a joint's Bullet constraint between the two bodies and reads
// back what it did. Internal.
#include "engine/physics/PhysicsState.h"

namespace engine {

class JointAssembly {
public:
    // Builds when both bodies are in the world; false means try again at the next step.
    static bool Build(Joint& joint, btDiscreteDynamicsWorld& world);
    static void Detach(Joint& joint, btDiscreteDynamicsWorld& world);
    // Force and torque on the own body in the last step (world space); torque about the anchor.
    static Vector3 Force(const Joint& joint);
    static Vector3 Torque(const Joint& joint);
    // True when the last step went past a break limit; breakForce gets the force or torque.
    static bool Breaks(const Joint& joint, float& breakForce);

private:
    static void ChooseBasis(Joint& joint, const RigidBody* connected);
};

}  // namespace engine
