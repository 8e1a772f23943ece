#pragma once
// The Bullet-side state of bodies and colliders. Internal to the physics layer.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/physics/BehaviourCache.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"

namespace engine {

class Transform;

// What one Bullet collision object stands for; its user pointer.
struct PhysicsProxy {
    RigidBody* body = nullptr;      // the body it moves with; null for static colliders
    Collider* collider = nullptr;   // its only collider; null for a compound or empty body
    bool trigger = false;           // a trigger collider's own object
};

struct ColliderState {
    int slot = -1;                  // index in the world's collider table while registered
    RigidBody* attached = nullptr;  // the body it belongs to (set once placed)
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // its own object when static or a trigger
    PhysicsProxy proxy;             // of the own object
    bool placed = false;            // lives in a body's shape or in its own object
    bool queued = false;            // waits in the world's placement queue
    bool inWorld = false;           // the own object is in the Bullet world
    int childIndex = -1;            // in the body's compound
    Vector3 relPosition;            // pose relative to the body's transform (rotated frame, world units)
    Quaternion relRotation;
    uint32_t seenVersion = 0;       // transform version the world last saw
    int seenLayer = 0;
    size_t builtHash = 0;           // ShapeHash and scale of the current shape
    Vector3 builtScale;
    bool builtTrigger = false;
    BehaviourCache receivers;       // behaviours on the collider's object
};

struct BodyState {
    BodyState();
    ~BodyState();

    std::unique_ptr<btRigidBody> rigid;
    std::unique_ptr<btCompoundShape> compound;
    PhysicsProxy proxy;
    std::vector<Collider*> colliders;  // non-trigger colliders in its shape
    std::vector<Collider*> triggers;   // trigger colliders that move with it
    std::vector<Joint*> joints;        // joints that use it, on either end
    bool registered = false;
    bool queued = false;               // waits in the world's rebuild queue
    bool inWorld = false;
    bool builtKinematic = false;
    Vector3 com;                       // centre of mass in the body frame
    bool explicitCom = false;
    uint32_t seenVersion = 0;
    const Transform* seenParent = nullptr;
    int depth = 0;                     // in the hierarchy; parents write their pose back first
    bool moveToPosition = false;       // a MovePosition / MoveRotation waits for the next step
    bool moveToRotation = false;
    Vector3 movePosition;
    Quaternion moveRotation;
    bool movedThisStep = false;        // a kinematic move that writes back after the step
    Vector3 pendingAngularAcceleration;  // Acceleration-mode twists, applied at the next step
    Vector3 preStepVelocity;           // before the solver of the last step
    BehaviourCache receivers;          // behaviours on the body's object
};

struct JointState {
    JointState();
    ~JointState();

    std::unique_ptr<btTypedConstraint> constraint;
    btJointFeedback feedback;
    btVector3 pivotInOwn;               // the anchor in the own body's centre-of-mass frame
    bool registered = false;
    bool queued = false;                // waits in the world's build queue
    bool inWorld = false;
    bool broken = false;
    RigidBody* own = nullptr;           // the bodies it was built between (connected null = world)
    RigidBody* connected = nullptr;
    const void* builtConnected = nullptr;  // identity of connectedBody when built
    bool haveBasis = false;             // the joint frame, kept across rebuilds so zero angles stay
    Quaternion basisInOwn;              // relative to the own transform's rotation
    Quaternion basisInConnected;        // relative to the connected transform's rotation (or the world)
};

// Lets the layer's internals reach private component state.
struct PhysicsAccess {
    static ColliderState& State(const Collider& c) { return *c.state_; }
    static BodyState& State(const RigidBody& b) { return *b.state_; }
    static std::unique_ptr<btCollisionShape> CreateShape(const Collider& c, Vector3 scale) {
        return c.CreateShape(scale);
    }
    static size_t ShapeHash(const Collider& c) { return c.ShapeHash(); }
    static Vector3 ShapeCenter(const Collider& c) { return c.shapeCenter(); }

    static JointState& State(const Joint& j) { return *j.state_; }
    static std::unique_ptr<btTypedConstraint> CreateConstraint(Joint& j, btRigidBody& a, btRigidBody& b,
                                                               const btTransform& frameA, const btTransform& frameB) {
        return j.CreateConstraint(a, b, frameA, frameB);
    }
    static void ApplySettings(Joint& j, btTypedConstraint& c) { j.ApplySettings(c); }
    static void PreStep(Joint& j, btTypedConstraint& c, float dt) { j.PreStep(c, dt); }
    static Vector3 SecondaryAxis(const Joint& j) { return j.secondaryAxisLocal(); }
    static void SetConnectedAnchorQuietly(Joint& j, Vector3 anchor) { j.connectedAnchor_ = anchor; }
    static void SimulateWheel(WheelCollider& w, float dt, float share) { w.Simulate(dt, share); }
};

// The proxy of a Bullet object, or null for objects the layer did not make.
inline const PhysicsProxy* ProxyOf(const btCollisionObject* o) {
    return o ? static_cast<const PhysicsProxy*>(o->getUserPointer()) : nullptr;
}

}  // namespace engine
