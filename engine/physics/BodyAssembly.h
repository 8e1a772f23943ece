#pragma once
// BodyAssembly: builds the Bullet side of colliders and bodies from their components:
// shapes at the transform's scale, compound shapes, centre of mass and inertia, and
// the poses between transforms and Bullet. Internal.
#include "engine/physics/PhysicsState.h"

namespace engine {

class BodyAssembly {
public:
    // The nearest registered body on the collider's object or above it.
    static RigidBody* FindBody(const Collider& c);
    // Rebuilds the collider's shape when its parameters or scale changed; the shape must
    // not be in use by Bullet then.
    static void EnsureShape(Collider& c);
    // The collider's shape pose taken from its transform.
    static btTransform ColliderPose(const Collider& c);
    // The collider's shape pose as the simulation has it.
    static btTransform ColliderWorldTransform(const Collider& c);
    // The body's centre-of-mass pose taken from its transform.
    static btTransform BodyPose(const RigidBody& b);

    // Shape, centre of mass, mass properties, flags and pose of a body out of the world.
    static void Assemble(RigidBody& b);
    // Flags, mass, broadphase groups and pose for the body's kinematic setting, in place.
    static void ApplyKinematic(RigidBody& b);
    static void ApplyMass(RigidBody& b);
    static void ApplyGravity(RigidBody& b, const btVector3& worldGravity);
    static void ApplyFactors(RigidBody& b);
    static void ApplySleepThreshold(RigidBody& b);
    // Puts the body at a centre-of-mass pose with no motion implied (kinematic ones too).
    static void Teleport(RigidBody& b, const btTransform& pose);
    // Bullet's pose of the body to its transform.
    static void WritePose(RigidBody& b);
    // Moves a compound child when its transform moved within the body.
    static void UpdateChildPose(Collider& c);

    // Shape volume used to share mass between colliders (0 for open meshes).
    static float Volume(const btCollisionShape& shape);
    // Stands in for a body with no colliders; collides with nothing.
    static btCollisionShape& PlaceholderShape();

private:
    static void SetKinematicFlags(RigidBody& b);
    static void MeasureRelativePose(Collider& c, const RigidBody& b);
    static Vector3 AutoCenterOfMass(const BodyState& s);
    static btCollisionShape* ChooseShape(RigidBody& b, std::unique_ptr<btCompoundShape>& compound);
    static btVector3 Inertia(const RigidBody& b);
};

}  // namespace engine
