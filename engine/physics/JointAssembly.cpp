/*
 * Turns a Joint's settings into a live Bullet constraint and takes it down again. Build needs the
 * bodies in the world, picks the joint's basis, expresses the anchors as one frame per body, then
 * adds the constraint and lists the joint with its bodies; Detach reverses this but keeps the
 * basis for a later build. Force, Torque and Breaks read the feedback Bullet writes while the
 * joint is in the world.
 */
#include "engine/physics/JointAssembly.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/runtime/GameObject.h"

namespace engine {
namespace {

using PA = PhysicsAccess;

constexpr int kJointIterations = 30;

Vector3 AnyPerpendicular(Vector3 v) {
    Vector3 p = Vector3::Cross(v, Vector3::up());
    // A vector along up has no cross product with it, so right takes over: (0, 1, 0) gives (0, 0,
    // -1).
    if (p.sqrMagnitude() < 1e-6f) p = Vector3::Cross(v, Vector3::right());
    return p.normalized();
}

// The rotation whose x and y axes are the (orthonormalised) axis and secondary axis.
Quaternion BasisFromAxes(Vector3 axis, Vector3 secondary) {
    Vector3 x = axis.normalized();
    if (x.sqrMagnitude() == 0.0f) x = Vector3::right();
    // Removes the part of the secondary axis that lies along x: with x (1, 0, 0), a secondary of
    // (1, 1, 0) becomes (0, 1, 0). If almost nothing is left the two were parallel, and some
    // perpendicular has to serve.
    Vector3 y = secondary - x * Vector3::Dot(secondary, x);
    y = y.sqrMagnitude() < 1e-8f ? AnyPerpendicular(x) : y.normalized();
    const Vector3 z = Vector3::Cross(x, y);
    // Bullet's matrix takes its elements row by row, so the axes go in as columns.
    const btMatrix3x3 m(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
    btQuaternion q;
    m.getRotation(q);
    return FromBt(q);
}

void Erase(std::vector<Joint*>& list, Joint* j) { list.erase(std::remove(list.begin(), list.end(), j), list.end()); }

}  // namespace

bool JointAssembly::Build(Joint& joint, btDiscreteDynamicsWorld& world) {
    JointState& js = PA::State(joint);
    RigidBody* own = joint.GetComponent<RigidBody>();
    // Both early exits come before any joint state is written, so a failed build can simply be
    // tried again.
    if (!own || !PA::State(*own).inWorld) return false;
    RigidBody* connected = joint.connectedBody();
    if (connected == own) {
        Log::Error("Joint on '" + joint.gameObject()->name() + "' is connected to its own body; using the world");
        connected = nullptr;
    }
    if (connected && !PA::State(*connected).inWorld) return false;
    ChooseBasis(joint, connected);

    const Vector3 anchorWorld = joint.transform()->TransformPoint(joint.anchor());
    if (joint.autoConfigureConnectedAnchor()) {
        // The public setter would ask for a rebuild in the middle of this one.
        PA::SetConnectedAnchorQuietly(
            joint, connected ? connected->transform()->InverseTransformPoint(anchorWorld) : anchorWorld);
    }
    const Vector3 connectedWorld =
        connected ? connected->transform()->TransformPoint(joint.connectedAnchor()) : joint.connectedAnchor();
    const Quaternion connectedRotation = connected ? connected->transform()->rotation() : Quaternion::identity();

    btRigidBody& a = *PA::State(*own).rigid;
    btRigidBody& b = connected ? *PA::State(*connected).rigid : btTypedConstraint::getFixedBody();
    // With no connected body, the identity makes frame B plain world coordinates.
    const btTransform bWorld = connected ? b.getWorldTransform() : btTransform::getIdentity();
    // Body transforms sit at the centre of mass: with that at (2, 0, 0), unrotated, and the anchor
    // at (3, 0, 0), the frame's origin is (1, 0, 0).
    const btTransform frameA =
        a.getWorldTransform().inverse() * ToBt(anchorWorld, own->transform()->rotation() * js.basisInOwn);
    const btTransform frameB = bWorld.inverse() * ToBt(connectedWorld, connectedRotation * js.basisInConnected);

    js.constraint = PA::CreateConstraint(joint, a, b, frameA, frameB);
    js.pivotInOwn = frameA.getOrigin();
    js.feedback.m_appliedForceBodyA.setZero();
    js.feedback.m_appliedTorqueBodyA.setZero();
    js.feedback.m_appliedForceBodyB.setZero();
    js.feedback.m_appliedTorqueBodyB.setZero();
    // Bullet keeps this pointer and writes through it when solving, so the feedback lives in the
    // joint's state beside the constraint.
    js.constraint->setJointFeedback(&js.feedback);
    // Chains of joints (ropes) sag and bend at Bullet's ten iterations; only joints pay for more.
    js.constraint->setOverrideNumSolverIterations(kJointIterations);
    PA::ApplySettings(joint, *js.constraint);
    world.addConstraint(js.constraint.get(), !joint.enableCollision());
    js.inWorld = true;
    js.own = own;
    js.connected = connected;
    // Detach leaves this one set, so ChooseBasis can tell whether the next build joins the same
    // body.
    js.builtConnected = connected;
    PA::State(*own).joints.push_back(&joint);
    if (connected) PA::State(*connected).joints.push_back(&joint);
    return true;
}

void JointAssembly::ChooseBasis(Joint& joint, const RigidBody* connected) {
    JointState& js = PA::State(joint);
    // Rebuilding against the same body reuses the basis, so a hinge already turned 30 degrees
    // still reads 30 and not 0.
    if (js.haveBasis && js.builtConnected == connected) return;
    js.basisInOwn = BasisFromAxes(joint.axis(), PA::SecondaryAxis(joint));
    const Quaternion world = joint.transform()->rotation() * js.basisInOwn;
    js.basisInConnected = connected ? Quaternion::Inverse(connected->transform()->rotation()) * world : world;
    js.haveBasis = true;
}

void JointAssembly::Detach(Joint& joint, btDiscreteDynamicsWorld& world) {
    JointState& js = PA::State(joint);
    if (!js.inWorld) return;
    // The world holds a bare pointer, so the constraint must leave it before being destroyed
    // below.
    world.removeConstraint(js.constraint.get());
    if (js.own) Erase(PA::State(*js.own).joints, &joint);
    if (js.connected) Erase(PA::State(*js.connected).joints, &joint);
    js.constraint.reset();
    js.inWorld = false;
    js.own = nullptr;
    js.connected = nullptr;
}

Vector3 JointAssembly::Force(const Joint& joint) {
    const JointState& js = PA::State(joint);
    return js.inWorld ? FromBt(js.feedback.m_appliedForceBodyA) : Vector3::zero();
}

Vector3 JointAssembly::Torque(const Joint& joint) {
    const JointState& js = PA::State(joint);
    if (!js.inWorld) return Vector3::zero();
    // Bullet reports torque about the centre of mass; the linear part's lever arm is not
    // the joint twisting, so take it out.
    const btRigidBody& a = *PA::State(*js.own).rigid;
    // The pivot is stored in body space while the feedback is in world space, so it is rotated
    // first. An arm of (1, 0, 0) and a force of (0, 10, 0) account for a torque of (0, 0, 10),
    // which is subtracted.
    const btVector3 arm = a.getWorldTransform().getBasis() * js.pivotInOwn;
    return FromBt(js.feedback.m_appliedTorqueBodyA - arm.cross(js.feedback.m_appliedForceBodyA));
}

// Force is tested before torque, so it is the value reported when both are exceeded. A load equal
// to its limit holds, and breakForce is written only on a break.
bool JointAssembly::Breaks(const Joint& joint, float& breakForce) {
    if (!PA::State(joint).inWorld) return false;
    const float force = Force(joint).magnitude();
    if (force > joint.breakForce()) {
        breakForce = force;
        return true;
    }
    const float torque = Torque(joint).magnitude();
    if (torque > joint.breakTorque()) {
        breakForce = torque;
        return true;
    }
    return false;
}

}  // namespace engine
