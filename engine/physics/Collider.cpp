/*
 * Adds colliders to the physics world and takes them out as they are activated, enabled or
 * removed, and answers questions about a single shape. Each geometric query first calls
 * EnsureQueryShape and has a fallback for when it fails. The removal paths use
 * PhysicsWorld::Existing and accept null, so they also work with no world.
 */
#include "engine/physics/Collider.h"

#include <cstring>

#include "engine/physics/BodyAssembly.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/ColliderGeometry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/runtime/GameObject.h"

namespace engine {

// Works on the float's bits, so 0.0 and -0.0 differ, and the order of the values matters.
size_t HashCombine(size_t seed, float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return (seed ^ bits) * 0x100000001b3ull;  // FNV-style: cheap, and enough to see a change
}

Collider::Collider() : state_(std::make_unique<ColliderState>()) {}

// Runs while state_ still exists, so the world can drop the collider before its shape is freed.
Collider::~Collider() {
    if (auto* world = PhysicsWorld::Existing()) world->RemoveCollider(*this);
}

void Collider::Reflect(TypeBuilder<Collider>& t) {
    t.Base<Component>().Field("enabled", &Collider::enabled_).Field("isTrigger", &Collider::isTrigger_);
}

void Collider::OnActivated() {
    if (enabled_) PhysicsWorld::Get().AddCollider(*this);
}

void Collider::OnDeactivated() {
    if (auto* world = PhysicsWorld::Existing()) world->RemoveCollider(*this);
}

void Collider::OnRemoved() {
    OnDeactivated();
    if (auto* world = PhysicsWorld::Existing()) world->filter().Forget(*this);
}

void Collider::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // On an inactive object only the flag is stored; OnActivated reads it later.
    if (!gameObject() || !gameObject()->activeInHierarchy()) return;
    if (enabled) PhysicsWorld::Get().AddCollider(*this);
    else OnDeactivated();
}

RigidBody* Collider::attachedRigidbody() const {
    // Once placed, the recorded body counts, even if it is null; before that the hierarchy is
    // searched.
    if (state_->placed) return state_->attached;
    return gameObject() ? GetComponentInParent<RigidBody>() : nullptr;
}

Bounds Collider::bounds() const {
    if (!ColliderGeometry::EnsureQueryShape(*this)) return Bounds(transform()->position(), Vector3::zero());
    btVector3 lo, hi;
    state_->shape->getAabb(BodyAssembly::ColliderWorldTransform(*this), lo, hi);
    Bounds b;
    b.SetMinMax(FromBt(lo), FromBt(hi));
    return b;
}

Vector3 Collider::ClosestPoint(Vector3 position) const {
    if (!ColliderGeometry::EnsureQueryShape(*this)) return transform()->position();
    return ColliderGeometry::ClosestPoint(*state_->shape, BodyAssembly::ColliderWorldTransform(*this), position);
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    if (!ColliderGeometry::EnsureQueryShape(*this)) return false;
    return ColliderGeometry::Raycast(*this, ray, maxDistance, hit);
}

}  // namespace engine
