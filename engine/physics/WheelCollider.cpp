#include "engine/physics/WheelCollider.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Project.h"

namespace engine {
namespace {

using PA = PhysicsAccess;

// How much of the tyre forces' lever below the centre of mass still rolls the body.
constexpr float kRollInfluence = 0.1f;

// The nearest solid thing below the wheel that its layer collides with, not its own body.
struct GroundRay : btCollisionWorld::ClosestRayResultCallback {
    GroundRay(const btVector3& from, const btVector3& to, const RigidBody* self, int layer)
        : ClosestRayResultCallback(from, to), self(self), layer(layer) {
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;  // the default cast is coarse
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsProxy* p = ProxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (!p || p->trigger || p->body == self) return false;
        return !p->collider || Project::Get().LayersCollide(layer, p->collider->gameObject()->layer());
    }
    Collider* ground() const {
        const PhysicsProxy* p = ProxyOf(m_collisionObject);
        if (!p) return nullptr;
        if (p->collider) return p->collider;
        const auto& colliders = PA::State(*p->body).colliders;
        return colliders.empty() ? nullptr : colliders.front();
    }
    const RigidBody* self;
    int layer;
};

}  // namespace

REFLECT_TYPE(WheelCollider);

void WheelCollider::Reflect(TypeBuilder<WheelCollider>& t) {
    t.Base<Component>()
        .Field("enabled", &WheelCollider::enabled_)
        .Field("center", &WheelCollider::center)
        .Field("radius", &WheelCollider::radius)
        .Field("suspensionDistance", &WheelCollider::suspensionDistance)
        .Field("suspensionSpring", &WheelCollider::suspensionSpring)
        .Field("mass", &WheelCollider::mass)
        .Field("motorTorque", &WheelCollider::motorTorque)
        .Field("brakeTorque", &WheelCollider::brakeTorque)
        .Field("steerAngle", &WheelCollider::steerAngle)
        .Field("sidewaysFriction", &WheelCollider::sidewaysFriction);
}

void WheelCollider::OnActivated() {
    if (!enabled_ || registered_) return;
    Reset();
    PhysicsWorld::Get().AddWheel(*this);
    registered_ = true;
}

void WheelCollider::OnDeactivated() {
    if (auto* world = PhysicsWorld::Existing()) world->RemoveWheel(*this);
    registered_ = false;
    Reset();
}

void WheelCollider::OnRemoved() { OnDeactivated(); }

void WheelCollider::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!gameObject() || !gameObject()->activeInHierarchy()) return;
    if (enabled) OnActivated();
    else OnDeactivated();
}

RigidBody* WheelCollider::attachedRigidbody() const { return gameObject() ? GetComponentInParent<RigidBody>() : nullptr; }

void WheelCollider::Reset() {
    grounded_ = false;
    ground_ = nullptr;
    rpm_ = 0.0f;
    extension_ = suspensionDistance;
}

void WheelCollider::Simulate(float dt, float share) {
    RigidBody* body = attachedRigidbody();
    if (!body || body->isKinematic() || !PA::State(*body).inWorld || dt <= 0.0f) {
        grounded_ = false;
        return;
    }
    const Transform* t = transform();
    const Vector3 up = t->up();
    const Vector3 mount = t->TransformPoint(center);
    const float reach = suspensionDistance + radius;
    GroundRay ray(ToBt(mount), ToBt(mount - up * reach), body, gameObject()->layer());
    PhysicsWorld::Get().dynamics().rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
    grounded_ = ray.hasHit();
    ground_ = grounded_ ? ray.ground() : nullptr;
    if (!grounded_) {
        // In the air the wheel spins up under its motor and slows under its brake.
        extension_ = suspensionDistance;
        const float inertia = 0.5f * std::max(mass, 0.01f) * radius * radius;
        const float spinUp = (motorTorque - std::copysign(brakeTorque, rpm_)) / inertia * dt;
        rpm_ = rpm_ * 0.99f + spinUp * 60.0f / (2.0f * Mathf::PI);
        spin_ += rpm_ * 6.0f * dt;
        return;
    }
    const float hitDistance = static_cast<float>(ray.m_closestHitFraction) * reach;
    extension_ = std::clamp(hitDistance - radius, 0.0f, suspensionDistance);
    const float compression = suspensionDistance - extension_;
    const Vector3 contact = FromBt(ray.m_hitPointWorld);
    const Vector3 normal = FromBt(ray.m_hitNormalWorld).normalized();
    // Compressing while the mount moves down towards the ground.
    const float compressionSpeed = -Vector3::Dot(body->GetPointVelocity(mount), up);
    btRigidBody& rigid = *PA::State(*body).rigid;
    if (motorTorque != 0.0f) rigid.activate(true);  // a parked car wakes when driven
    const Vector3 com = body->worldCenterOfMass();
    // The mass the suspension moves at this corner as Bullet sees the body, shared with the
    // other wheels that push on it in the same step.
    const float cornerMass = share / static_cast<float>(rigid.computeImpulseDenominator(ToBt(contact), ToBt(up)));
    const float load = SuspensionForce(compression, compressionSpeed, cornerMass, dt);
    rigid.applyForce(ToBt(up * load), ToBt(contact - com));

    // Tyre forces act in the ground plane, raised most of the way to the centre of mass so
    // they do not roll the body over (as Bullet's own vehicle does).
    Vector3 tyreArm = contact - com;
    tyreArm -= up * (Vector3::Dot(tyreArm, up) * (1.0f - kRollInfluence));
    Vector3 forward = Quaternion::AngleAxis(steerAngle, up) * t->forward();
    forward = (forward - normal * Vector3::Dot(forward, normal)).normalized();
    const Vector3 side = Vector3::Cross(normal, forward);
    const Vector3 v = body->GetPointVelocity(com + tyreArm);
    const float along = Vector3::Dot(v, forward), across = Vector3::Dot(v, side);
    // Forces that would stop this wheel's share of the motion within the step.
    auto stopping = [&](Vector3 dir, float speed) {
        const btScalar denominator = rigid.computeImpulseDenominator(ToBt(com + tyreArm), ToBt(dir));
        return std::fabs(speed) * share / (static_cast<float>(denominator) * dt);
    };
    // Brake and grip hold against the pull of gravity within the step too, so a braked body
    // stands on a slope instead of creeping down it a step behind.
    const Vector3 pull = body->useGravity() ? Physics::gravity * dt : Vector3::zero();
    const float alongNext = along + Vector3::Dot(pull, forward), acrossNext = across + Vector3::Dot(pull, side);
    float drive = motorTorque / radius -
                  std::copysign(std::min(brakeTorque / radius, stopping(forward, alongNext)), alongNext);
    drive = std::clamp(drive, -load, load);
    const float grip = std::max(sidewaysFriction, 0.0f) * load;
    const float sideways = -std::copysign(std::min(stopping(side, acrossNext), grip), acrossNext);
    rigid.applyForce(ToBt(forward * drive + side * sideways), ToBt(tyreArm));
    rpm_ = along / (2.0f * Mathf::PI * radius) * 60.0f;
    spin_ += rpm_ * 6.0f * dt;
}

float WheelCollider::SuspensionForce(float compression, float speed, float mass, float dt) const {
    // Explicit spring and damper, softened where the fixed step could not keep them stable:
    // a damper that would reverse the motion within one step, or a spring that would overshoot.
    const float m = std::max(mass, 0.01f);
    const float k = std::min(std::max(suspensionSpring.spring, 0.0f), m / (dt * dt));
    const float c = std::min(std::max(suspensionSpring.damper, 0.0f), 0.5f * m / dt);
    return std::max(k * compression + c * speed, 0.0f);
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    const Transform* t = transform();
    position = t->TransformPoint(center) - t->up() * extension_;
    rotation = t->rotation() * Quaternion::AngleAxis(steerAngle, Vector3::up()) *
               Quaternion::AngleAxis(spin_, Vector3::right());
}

}  // namespace engine
