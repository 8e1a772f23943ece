#pragma once
// RigidBody: a simulated body. Its colliders are the ones on its object and on
// its children (down to the next body), joined into one compound shape.
// Units: metres, kilograms, seconds; angular velocities in radians per second.
#include <memory>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/runtime/Component.h"

namespace engine {

struct BodyState;

// How AddForce and AddTorque treat their vector (the numbers are the ones data uses).
enum class ForceMode : int {
    Force = 0,           // continuous, mass-dependent (newtons)
    Impulse = 1,         // instant, mass-dependent (newton seconds)
    VelocityChange = 2,  // instant, ignores mass
    Acceleration = 5,    // continuous, ignores mass
};

// Freeze flags for RigidBody::SetConstraints; data stores their sums (8, 56, 120, 122...).
struct RigidbodyConstraints {
    static constexpr int None = 0;
    static constexpr int FreezePositionX = 2;
    static constexpr int FreezePositionY = 4;
    static constexpr int FreezePositionZ = 8;
    static constexpr int FreezePosition = 14;
    static constexpr int FreezeRotationX = 16;
    static constexpr int FreezeRotationY = 32;
    static constexpr int FreezeRotationZ = 64;
    static constexpr int FreezeRotation = 112;
    static constexpr int FreezeAll = 126;
};

class RigidBody : public Component {
public:
    RigidBody();
    ~RigidBody() override;

    float mass() const { return mass_; }
    void SetMass(float mass);
    // Linear and angular drag: each step the speed is divided by (1 + drag * dt).
    float drag() const { return drag_; }
    void SetDrag(float drag) { drag_ = drag; }
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag) { angularDrag_ = drag; }
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    // Kinematic bodies follow their transform (or MovePosition) and push dynamic ones.
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    // RigidbodyConstraints flags, in world axes.
    int constraints() const { return constraints_; }
    void SetConstraints(int flags);

    Vector3 velocity() const;
    void SetVelocity(Vector3 velocity);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 velocity);
    // Enforced after each step.
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float radiansPerSecond) { maxAngularVelocity_ = radiansPerSecond; }
    // Mass-normalised kinetic energy below which the body may fall asleep; 0 keeps it awake.
    float sleepThreshold() const { return sleepThreshold_; }
    void SetSleepThreshold(float threshold);

    // Centre of mass relative to the transform's origin, in its rotated frame (unscaled).
    // Computed from the colliders unless set.
    Vector3 centerOfMass() const;
    void SetCenterOfMass(Vector3 local);
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;

    // The body's pose in the simulation (the transform's pose before the first step).
    Vector3 position() const;
    Quaternion rotation() const;
    // Teleports the body and its transform at once.
    void SetPosition(Vector3 position);
    void SetRotation(Quaternion rotation);
    // Moves the body at the next step: a kinematic body sweeps there and pushes what it
    // meets; a dynamic body is placed there.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 localForce, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vector3 localTorque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);
    // Pushes away from position along the line to the centre of mass, falling off linearly to
    // zero at radius (radius 0: no fall-off). upwardsModifier lowers the explosion point for
    // the direction only, which lifts what it throws.
    void AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);
    // Velocity of a world point moving with the body.
    Vector3 GetPointVelocity(Vector3 worldPoint) const;

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    static void Reflect(TypeBuilder<RigidBody>& t);

protected:
    void OnActivated() override;
    void OnDeactivated() override;
    void OnRemoved() override;

private:
    friend struct PhysicsAccess;

    void ApplyLinear(Vector3 v, ForceMode mode);
    void ApplyAngular(Vector3 v, ForceMode mode);

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    int constraints_ = RigidbodyConstraints::None;
    float maxAngularVelocity_ = 7.0f;
    float sleepThreshold_ = 0.005f;
    std::unique_ptr<BodyState> state_;
};

}  // namespace engine
