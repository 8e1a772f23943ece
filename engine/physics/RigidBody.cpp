/*
 * Wraps one Bullet rigid body as a component: settings are kept in members and pushed to Bullet,
 * while motion is read from and written to the Bullet body itself. That body lives in state_ from
 * construction, so velocities and forces can be set before the world knows the component.
 * Activation registers it with PhysicsWorld, and deactivation, removal or destruction takes it
 * out. Bullet places a body by its centre of mass and the transform by its own origin, so pose
 * methods convert with state_->com. Outside the world they fall back to the transform.
 */
#include "engine/physics/RigidBody.h"

#include "engine/physics/BodyAssembly.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/GameObject.h"

namespace engine {

REFLECT_TYPE(RigidBody);

BodyState::BodyState() {
    // The mass must be non-zero, since Bullet marks a body of zero mass as static. The null motion
    // state means poses have to be copied to and from the transform explicitly.
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &BodyAssembly::PlaceholderShape());
    rigid = std::make_unique<btRigidBody>(info);
}

BodyState::~BodyState() = default;

RigidBody::RigidBody() : state_(std::make_unique<BodyState>()) {}

// May follow OnDeactivated and OnRemoved, so RemoveBody has to accept a body that is already out.
RigidBody::~RigidBody() {
    if (auto* world = PhysicsWorld::Existing()) world->RemoveBody(*this);
}

void RigidBody::Reflect(TypeBuilder<RigidBody>& t) {
    t.Base<Component>()
        .Field("mass", &RigidBody::mass_)
        .Field("drag", &RigidBody::drag_)
        .Field("angularDrag", &RigidBody::angularDrag_)
        .Field("useGravity", &RigidBody::useGravity_)
        .Field("isKinematic", &RigidBody::isKinematic_)
        .Field("constraints", &RigidBody::constraints_)
        .Field("maxAngularVelocity", &RigidBody::maxAngularVelocity_)
        .Field("sleepThreshold", &RigidBody::sleepThreshold_)
        .Method("WakeUp", &RigidBody::WakeUp)
        .Method("Sleep", &RigidBody::Sleep);
}

void RigidBody::OnActivated() { PhysicsWorld::Get().AddBody(*this); }

void RigidBody::OnDeactivated() {
    if (auto* world = PhysicsWorld::Existing()) world->RemoveBody(*this);
}

void RigidBody::OnRemoved() { OnDeactivated(); }

// ---- settings ----

void RigidBody::SetMass(float mass) {
    mass_ = mass;
    if (!isKinematic_) BodyAssembly::ApplyMass(*this);
}

void RigidBody::SetUseGravity(bool use) {
    useGravity_ = use;
    // Bullet keeps gravity per body, so the world's value is handed over here. With no world yet,
    // the flag is just stored.
    if (auto* world = PhysicsWorld::Existing()) BodyAssembly::ApplyGravity(*this, world->dynamics().getGravity());
}

void RigidBody::SetIsKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    // At once, so a push right after turning dynamic (a knife leaving a wall) counts.
    if (state_->registered) PhysicsWorld::Get().SwitchKinematic(*this);
}

void RigidBody::SetConstraints(int flags) {
    constraints_ = flags;
    BodyAssembly::ApplyFactors(*this);
}

void RigidBody::SetSleepThreshold(float threshold) {
    sleepThreshold_ = threshold;
    BodyAssembly::ApplySleepThreshold(*this);
}

// ---- motion ----

Vector3 RigidBody::velocity() const { return FromBt(state_->rigid->getLinearVelocity()); }

void RigidBody::SetVelocity(Vector3 v) {
    btRigidBody& r = *state_->rigid;
    // The linear factor is applied by hand because Bullet's setter ignores it. With factor
    // (1,0,1), a velocity of (3,5,0) becomes (3,0,0).
    r.setLinearVelocity(ToBt(v) * r.getLinearFactor());
    if (v.sqrMagnitude() > 0.0f) r.activate(true);
}

Vector3 RigidBody::angularVelocity() const { return FromBt(state_->rigid->getAngularVelocity()); }

void RigidBody::SetAngularVelocity(Vector3 v) {
    btRigidBody& r = *state_->rigid;
    r.setAngularVelocity(ToBt(v) * r.getAngularFactor());
    if (v.sqrMagnitude() > 0.0f) r.activate(true);
}

Vector3 RigidBody::centerOfMass() const { return state_->com; }

void RigidBody::SetCenterOfMass(Vector3 local) {
    state_->explicitCom = true;
    state_->com = local;
    if (state_->registered) PhysicsWorld::Get().QueueBody(*this);
}

// Leaves state_->com alone, so the old centre stays in use until the queued rebuild.
void RigidBody::ResetCenterOfMass() {
    state_->explicitCom = false;
    if (state_->registered) PhysicsWorld::Get().QueueBody(*this);
}

Vector3 RigidBody::worldCenterOfMass() const {
    if (state_->inWorld) return FromBt(state_->rigid->getCenterOfMassPosition());
    return transform()->position() + transform()->rotation() * state_->com;
}

Vector3 RigidBody::position() const {
    if (!state_->inWorld) return transform()->position();
    const btTransform& t = state_->rigid->getWorldTransform();
    // Undoes the centre offset: with com (0,1,0), no rotation and a Bullet origin of (5,3,0), the
    // position is (5,2,0).
    return FromBt(t.getOrigin()) - FromBt(t.getRotation()) * state_->com;
}

Quaternion RigidBody::rotation() const {
    if (!state_->inWorld) return transform()->rotation();
    return FromBt(state_->rigid->getWorldTransform().getRotation());
}

void RigidBody::SetPosition(Vector3 p) {
    transform()->SetPosition(p);
    // Drops a pending MovePosition target, which would otherwise pull the body away from here at
    // the next step.
    state_->moveToPosition = false;
    if (!state_->inWorld) return;
    const Quaternion rot = rotation();
    BodyAssembly::Teleport(*this, ToBt(p + rot * state_->com, rot));
    // Read after the transform was set, so this move counts as already seen and is not taken for
    // an outside change.
    state_->seenVersion = transform()->version();
}

void RigidBody::SetRotation(Quaternion q) {
    // Read before anything turns, because the object pivots about its own origin and not its
    // centre of mass. With com (0,1,0), a quarter turn about z swings the centre from p+(0,1,0) to
    // p+(-1,0,0).
    const Vector3 p = position();
    transform()->SetRotation(q);
    state_->moveToRotation = false;
    if (!state_->inWorld) return;
    BodyAssembly::Teleport(*this, ToBt(p + q * state_->com, q));
    state_->seenVersion = transform()->version();
}

// Stores a target for the next step's sync; a second call before then replaces the first.
void RigidBody::MovePosition(Vector3 p) {
    state_->moveToPosition = true;
    state_->movePosition = p;
}

void RigidBody::MoveRotation(Quaternion q) {
    state_->moveToRotation = true;
    state_->moveRotation = Quaternion::Normalize(q);
}

// ---- forces ----

void RigidBody::AddForce(Vector3 force, ForceMode mode) { ApplyLinear(force, mode); }

void RigidBody::AddRelativeForce(Vector3 localForce, ForceMode mode) { ApplyLinear(rotation() * localForce, mode); }

void RigidBody::AddTorque(Vector3 torque, ForceMode mode) { ApplyAngular(torque, mode); }

void RigidBody::AddRelativeTorque(Vector3 localTorque, ForceMode mode) { ApplyAngular(rotation() * localTorque, mode); }

void RigidBody::ApplyLinear(Vector3 v, ForceMode mode) {
    if (isKinematic_) return;
    btRigidBody& r = *state_->rigid;
    switch (mode) {
        case ForceMode::Force: r.applyCentralForce(ToBt(v)); break;
        // Bullet divides by mass, so multiplying first cancels it: mass 4 and acceleration 3 give
        // force 12, which yields 3 again.
        case ForceMode::Acceleration: r.applyCentralForce(ToBt(v * mass_)); break;
        case ForceMode::Impulse: r.applyCentralImpulse(ToBt(v)); break;
        case ForceMode::VelocityChange: r.setLinearVelocity(r.getLinearVelocity() + ToBt(v) * r.getLinearFactor()); break;
    }
    r.activate(true);
}

void RigidBody::ApplyAngular(Vector3 v, ForceMode mode) {
    if (isKinematic_) return;
    btRigidBody& r = *state_->rigid;
    switch (mode) {
        case ForceMode::Force: r.applyTorque(ToBt(v)); break;
        // Turning this into a torque would take the inertia tensor, not just the mass, so requests
        // are summed in state_ instead.
        case ForceMode::Acceleration: state_->pendingAngularAcceleration += v; break;
        case ForceMode::Impulse: r.applyTorqueImpulse(ToBt(v)); break;
        case ForceMode::VelocityChange:
            r.setAngularVelocity(r.getAngularVelocity() + ToBt(v) * r.getAngularFactor());
            break;
    }
    r.activate(true);
}

void RigidBody::AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode) {
    if (isKinematic_) return;
    btRigidBody& r = *state_->rigid;
    // Bullet expects the offset from the centre of mass in world axes, not a world point.
    const btVector3 arm = ToBt(worldPoint - worldCenterOfMass());
    switch (mode) {
        case ForceMode::Force: r.applyForce(ToBt(force), arm); break;
        case ForceMode::Acceleration: r.applyForce(ToBt(force * mass_), arm); break;
        case ForceMode::Impulse: r.applyImpulse(ToBt(force), arm); break;
        case ForceMode::VelocityChange: r.applyImpulse(ToBt(force * mass_), arm); break;
    }
    r.activate(true);
}

void RigidBody::AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier, ForceMode mode) {
    const Vector3 center = worldCenterOfMass();
    const float distance = Vector3::Distance(center, position);
    if (radius > 0.0f && distance > radius) return;
    // Fades linearly to zero at the rim: radius 10 and distance 4 leave 0.6, so a force of 100
    // pushes with 60. A radius of zero or less means no limit and no fading.
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // The modifier lowers the blast origin for the direction alone, tilting the push upwards; the
    // falloff still uses the real distance.
    Vector3 direction = (center - (position - Vector3::up() * upwardsModifier)).normalized();
    if (direction.sqrMagnitude() == 0.0f) direction = Vector3::up();
    ApplyLinear(direction * (force * falloff), mode);
}

Vector3 RigidBody::GetPointVelocity(Vector3 worldPoint) const {
    return FromBt(state_->rigid->getVelocityInLocalPoint(ToBt(worldPoint - worldCenterOfMass())));
}

// ---- sleep ----

void RigidBody::Sleep() {
    if (isKinematic_ || !state_->inWorld) return;
    btRigidBody& r = *state_->rigid;
    // Velocities are cleared first, or the body would carry on with its old motion when woken.
    r.setLinearVelocity(btVector3(0, 0, 0));
    r.setAngularVelocity(btVector3(0, 0, 0));
    r.setActivationState(ISLAND_SLEEPING);
}

void RigidBody::WakeUp() { state_->rigid->activate(true); }

// Bodies outside the world or built as kinematic never count as asleep.
bool RigidBody::IsSleeping() const { return state_->inWorld && !state_->builtKinematic && !state_->rigid->isActive(); }

}  // namespace engine
