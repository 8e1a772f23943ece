/*
 * Turns collider and body components into Bullet shapes, masses and poses, and carries simulated
 * poses back to the transforms. Assemble is the main path: it measures each collider relative to
 * the body, settles the centre of mass, picks a shape and then sets mass and pose, since the later
 * steps read what the earlier ones stored in ColliderState and BodyState. Colliders must have
 * their shapes by then, because volume and inertia are taken from them. Bullet places a body at
 * its centre of mass while a Transform sits at the object's origin, so BodyPose adds the rotated
 * com and WritePose takes it off again.
 */
#include "engine/physics/BodyAssembly.h"

#include <cmath>

#include "engine/physics/BulletMath.h"
#include "engine/physics/SweptDynamicsWorld.h"
#include "engine/runtime/GameObject.h"

namespace engine {
namespace {

using PA = PhysicsAccess;

Vector3 AbsScale(Vector3 s) { return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}; }

// The position limit is on the squared distance, so it means 1e-6 units. The dot product is taken
// without its sign because q and -q are the same rotation.
bool SamePose(Vector3 p0, Quaternion r0, Vector3 p1, Quaternion r1) {
    return (p0 - p1).sqrMagnitude() < 1e-12f && std::fabs(Quaternion::Dot(r0, r1)) > 1.0f - 1e-7f;
}

// Inertia of one shape about its own origin; open meshes count as their box.
btVector3 ShapeInertia(const btCollisionShape& shape, btScalar mass) {
    btVector3 inertia(0, 0, 0);
    if (!shape.isConcave()) {
        shape.calculateLocalInertia(mass, inertia);
        return inertia;
    }
    // Solid-box formula: a 2 x 4 x 6 box of mass 12 gives (16 + 36, 4 + 36, 4 + 16) = (52, 40,
    // 20).
    btVector3 lo, hi;
    shape.getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 e = hi - lo;
    return mass / btScalar(12) * btVector3(e.y() * e.y() + e.z() * e.z(), e.x() * e.x() + e.z() * e.z(),
                                           e.x() * e.x() + e.y() * e.y());
}

// Bullet multiplies the frictions of the two sides; this gives 0.6 between two defaults.
constexpr btScalar kFriction = btScalar(0.7746);

}  // namespace

// An unregistered body is passed over and the walk goes on, so a collider can end up with a body
// further up. Null means no body was found and the collider is static.
RigidBody* BodyAssembly::FindBody(const Collider& c) {
    for (const Transform* t = c.transform(); t; t = t->parent()) {
        auto* b = t->gameObject()->GetComponent<RigidBody>();
        if (b && PA::State(*b).registered) return b;
    }
    return nullptr;
}

void BodyAssembly::EnsureShape(Collider& c) {
    ColliderState& s = PA::State(c);
    const Vector3 scale = AbsScale(c.transform()->lossyScale());
    const size_t hash = PA::ShapeHash(c);
    // Both the fingerprint and the scale must match exactly. Past this line the old shape is
    // freed, so nothing in Bullet may still point at it.
    if (s.shape && hash == s.builtHash && scale == s.builtScale) return;
    s.shape = PA::CreateShape(c, scale);
    s.shape->setUserPointer(&c);
    s.builtHash = hash;
    s.builtScale = scale;
}

// The centre goes through the whole transform, scale included, but the pose carries only position
// and rotation because the scale is already built into the shape.
btTransform BodyAssembly::ColliderPose(const Collider& c) {
    const Transform* t = c.transform();
    return ToBt(t->TransformPoint(PA::ShapeCenter(c)), t->rotation());
}

// Prefers the collider's own Bullet object, then its place within an attached body, and falls back
// to the transform when neither is in the world.
btTransform BodyAssembly::ColliderWorldTransform(const Collider& c) {
    const ColliderState& s = PA::State(c);
    if (s.inWorld) return s.object->getWorldTransform();
    if (s.placed && s.attached) {
        const BodyState& b = PA::State(*s.attached);
        if (b.inWorld) {
            const btTransform& body = b.rigid->getWorldTransform();
            // A negative childIndex means the shape is the body's whole shape, centred on its
            // centre of mass, so the two poses are the same.
            return s.childIndex >= 0 && b.compound ? body * b.compound->getChildTransform(s.childIndex) : body;
        }
    }
    return ColliderPose(c);
}

btTransform BodyAssembly::BodyPose(const RigidBody& b) {
    const Transform* t = b.transform();
    const Quaternion rot = t->rotation();
    return ToBt(t->position() + rot * PA::State(b).com, rot);
}

void BodyAssembly::Assemble(RigidBody& b) {
    BodyState& s = PA::State(b);
    for (Collider* c : s.colliders) MeasureRelativePose(*c, b);
    if (!s.explicitCom) s.com = AutoCenterOfMass(s);
    std::unique_ptr<btCompoundShape> compound;
    s.rigid->setCollisionShape(ChooseShape(b, compound));
    s.compound = std::move(compound);  // the old compound goes only once Bullet no longer points at it
    // The proxy names a collider only when there is exactly one. Bullet keeps its address, so the
    // BodyState must not move while the rigid body uses it.
    s.proxy = {&b, s.colliders.size() == 1 ? s.colliders[0] : nullptr, false};
    s.rigid->setUserPointer(&s.proxy);
    // With this flag Bullet calls the global contact-added callback for contact points of this
    // body.
    s.rigid->setCollisionFlags(s.rigid->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    SetKinematicFlags(b);
    s.rigid->setFriction(kFriction);
    s.rigid->setDamping(0, 0);  // drag is ours, applied before each step
    ApplyMass(b);
    ApplyFactors(b);
    ApplySleepThreshold(b);
    SweptDynamicsWorld::FitSweep(*s.rigid);
    // The com may have changed above, so the pose is worked out again from the transform; keeping
    // the old one would shift the object.
    Teleport(b, BodyPose(b));
}

// builtKinematic records the setting the flags were made from.
void BodyAssembly::SetKinematicFlags(RigidBody& b) {
    BodyState& s = PA::State(b);
    s.builtKinematic = b.isKinematic();
    int flags = s.rigid->getCollisionFlags();
    if (s.builtKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    else flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
    s.rigid->setCollisionFlags(flags);
}

void BodyAssembly::ApplyKinematic(RigidBody& b) {
    SetKinematicFlags(b);
    ApplyMass(b);
    btRigidBody& r = *PA::State(b).rigid;
    // The groups Bullet gives a body it adds, which queries and sweeps read.
    if (btBroadphaseProxy* proxy = r.getBroadphaseHandle()) {
        // Without a broadphase handle the body is outside the world, and Bullet chooses the groups
        // itself on adding it. The XOR clears the static bit from a mask of all ones, so kinematic
        // bodies do not pair with static or other kinematic ones.
        const bool kinematic = PA::State(b).builtKinematic;
        proxy->m_collisionFilterGroup = kinematic ? btBroadphaseProxy::StaticFilter : btBroadphaseProxy::DefaultFilter;
        proxy->m_collisionFilterMask = kinematic ? btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter
                                                 : btBroadphaseProxy::AllFilter;
    }
    Teleport(b, BodyPose(b));
}

// Only the pose changes here; the body's linear and angular velocity are left alone.
void BodyAssembly::Teleport(RigidBody& b, const btTransform& pose) {
    btRigidBody& r = *PA::State(b).rigid;
    r.setCenterOfMassTransform(pose);
    // Bullet keeps a kinematic body's old pose here and would turn the jump into speed.
    r.setInterpolationWorldTransform(pose);
}

void BodyAssembly::ApplyMass(RigidBody& b) {
    BodyState& s = PA::State(b);
    // Bullet reads mass 0 as immovable, which is what a kinematic body needs. The floor of 1e-6
    // keeps a dynamic body with zero mass from being taken for a static one.
    if (b.isKinematic()) s.rigid->setMassProps(0, btVector3(0, 0, 0));
    else s.rigid->setMassProps(std::max(b.mass(), 1e-6f), Inertia(b));
    // setMassProps stores the inertia in the body's own frame; the solver uses the world-space
    // tensor, which must be refreshed from it.
    s.rigid->updateInertiaTensor();
}

// The flag stops the world from overwriting the body's gravity when the body is added or world
// gravity changes; the value set beside it takes effect for a body already in the world.
void BodyAssembly::ApplyGravity(RigidBody& b, const btVector3& worldGravity) {
    btRigidBody& r = *PA::State(b).rigid;
    if (b.useGravity()) {
        r.setFlags(r.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        r.setGravity(worldGravity);
    } else {
        r.setFlags(r.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        r.setGravity(btVector3(0, 0, 0));
    }
}

void BodyAssembly::ApplyFactors(RigidBody& b) {
    const int f = b.constraints();
    auto free = [f](int flag) { return (f & flag) ? btScalar(0) : btScalar(1); };
    const btVector3 linear(free(RigidbodyConstraints::FreezePositionX), free(RigidbodyConstraints::FreezePositionY),
                           free(RigidbodyConstraints::FreezePositionZ));
    const btVector3 angular(free(RigidbodyConstraints::FreezeRotationX), free(RigidbodyConstraints::FreezeRotationY),
                            free(RigidbodyConstraints::FreezeRotationZ));
    btRigidBody& r = *PA::State(b).rigid;
    r.setLinearFactor(linear);
    r.setAngularFactor(angular);
    // The factors only scale later forces and impulses, so speed already present on a frozen axis
    // has to be removed here: (3, 4, 5) with Y frozen becomes (3, 0, 5).
    r.setLinearVelocity(r.getLinearVelocity() * linear);
    r.setAngularVelocity(r.getAngularVelocity() * angular);
}

void BodyAssembly::ApplySleepThreshold(RigidBody& b) {
    // Energy per unit mass to a speed: e = v^2 / 2.
    const btScalar speed = std::sqrt(2.0f * std::max(b.sleepThreshold(), 0.0f));
    PA::State(b).rigid->setSleepingThresholds(speed, speed);
}

// The inverse of BodyPose: with com (0, 1, 0) and no rotation, a Bullet origin of (0, 5, 0) puts
// the transform at (0, 4, 0).
void BodyAssembly::WritePose(RigidBody& b) {
    const btTransform& t = PA::State(b).rigid->getWorldTransform();
    const Quaternion rot = FromBt(t.getRotation());
    b.transform()->SetPositionAndRotation(FromBt(t.getOrigin()) - rot * PA::State(b).com, rot);
}

void BodyAssembly::UpdateChildPose(Collider& c) {
    ColliderState& s = PA::State(c);
    if (!s.attached || s.childIndex < 0) return;
    BodyState& b = PA::State(*s.attached);
    if (!b.compound) return;
    // MeasureRelativePose overwrites both values, so they are saved first for the comparison.
    const Vector3 oldPosition = s.relPosition;
    const Quaternion oldRotation = s.relRotation;
    MeasureRelativePose(c, *s.attached);
    if (SamePose(oldPosition, oldRotation, s.relPosition, s.relRotation)) return;
    // The body's com and inertia are not recomputed here. The last argument makes Bullet refresh
    // the compound's local bounds at once.
    b.compound->updateChildTransform(s.childIndex, ToBt(s.relPosition - b.com, s.relRotation), true);
}

float BodyAssembly::Volume(const btCollisionShape& shape) {
    constexpr float pi = 3.14159265f;
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            return 8.0f * h.x() * h.y() * h.z();
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            const float r = static_cast<const btSphereShape&>(shape).getRadius();
            return 4.0f / 3.0f * pi * r * r * r;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            const float r = capsule.getRadius(), h = 2.0f * capsule.getHalfHeight();
            // A cylinder plus two half-sphere caps: radius 0.5 and straight part 1 give about
            // 0.785 + 0.524 = 1.309.
            return pi * r * r * h + 4.0f / 3.0f * pi * r * r * r;
        }
        default: {
            // Convex shapes without a formula above count as their bounding box.
            if (shape.isConcave()) return 0.0f;
            btVector3 lo, hi;
            shape.getAabb(btTransform::getIdentity(), lo, hi);
            const btVector3 e = hi - lo;
            return e.x() * e.y() * e.z();
        }
    }
}

btCollisionShape& BodyAssembly::PlaceholderShape() {
    // Never freed: bodies may point at it until the very end of the program.
    static btSphereShape* shape = new btSphereShape(btScalar(0.05));
    return *shape;
}

// Only the body's rotation and position are undone, not its scale, so offsets stay in world units:
// a child at local x = 1 under a body scaled by 2 gets relPosition.x = 2.
void BodyAssembly::MeasureRelativePose(Collider& c, const RigidBody& b) {
    ColliderState& s = PA::State(c);
    const Transform* bt = b.transform();
    const Transform* ct = c.transform();
    const Quaternion inverse = Quaternion::Inverse(bt->rotation());
    s.relPosition = inverse * (ct->TransformPoint(PA::ShapeCenter(c)) - bt->position());
    s.relRotation = Quaternion::Normalize(inverse * ct->rotation());
}

// Average of the collider centres weighted by volume: volumes 1 and 3 at x = 0 and x = 4 give 12 /
// 4 = 3.
Vector3 BodyAssembly::AutoCenterOfMass(const BodyState& s) {
    if (s.colliders.empty()) return Vector3::zero();
    float total = 0.0f;
    Vector3 sum = Vector3::zero();
    for (const Collider* c : s.colliders) {
        const float v = Volume(*PA::State(*c).shape);
        total += v;
        sum += PA::State(*c).relPosition * v;
    }
    if (total > 0.0f) return sum / total;
    // Reached when no collider has volume, such as open meshes alone. Every term added so far was
    // multiplied by 0, so sum is still zero and can take the plain average.
    for (const Collider* c : s.colliders) sum += PA::State(*c).relPosition;
    return sum / static_cast<float>(s.colliders.size());
}

// Sets childIndex on each collider. The caller must keep `compound` alive while Bullet uses the
// result; it stays null when a collider's own shape or the placeholder is enough.
btCollisionShape* BodyAssembly::ChooseShape(RigidBody& b, std::unique_ptr<btCompoundShape>& compound) {
    BodyState& s = PA::State(b);
    if (s.colliders.empty()) return &PlaceholderShape();
    if (s.colliders.size() == 1) {
        // One collider centred on the body's own centre of mass needs no compound.
        Collider* c = s.colliders[0];
        ColliderState& cs = PA::State(*c);
        // A collider on a child object gets a compound even when it lines up now, because it can
        // move within the body and UpdateChildPose can only move compound children.
        if (c->gameObject() == b.gameObject() &&
            SamePose(cs.relPosition, cs.relRotation, s.com, Quaternion::identity())) {
            cs.childIndex = -1;
            return cs.shape.get();
        }
    }
    compound = std::make_unique<btCompoundShape>(true, static_cast<int>(s.colliders.size()));
    for (size_t i = 0; i < s.colliders.size(); ++i) {
        ColliderState& cs = PA::State(*s.colliders[i]);
        cs.childIndex = static_cast<int>(i);
        // Bullet takes a shape's origin as the centre of mass, so each child is shifted by -com.
        compound->addChildShape(ToBt(cs.relPosition - s.com, cs.relRotation), cs.shape.get());
    }
    return compound.get();
}

btVector3 BodyAssembly::Inertia(const RigidBody& b) {
    const BodyState& s = PA::State(b);
    const btScalar mass = std::max(b.mass(), 1e-6f);
    if (s.colliders.empty()) return ShapeInertia(PlaceholderShape(), mass);
    float total = 0.0f;
    for (const Collider* c : s.colliders) total += Volume(*PA::State(*c).shape);
    btVector3 sum(0, 0, 0);
    for (const Collider* c : s.colliders) {
        const ColliderState& cs = PA::State(*c);
        // Mass is shared by volume, or equally when there is none; an open mesh beside a solid
        // collider therefore gets no mass.
        const float share = total > 0.0f ? Volume(*cs.shape) / total : 1.0f / static_cast<float>(s.colliders.size());
        const btScalar m = mass * share;
        const btVector3 own = ShapeInertia(*cs.shape, m);
        const btMatrix3x3 r(ToBt(cs.relRotation));
        const btVector3 d = ToBt(cs.relPosition - s.com);
        for (int k = 0; k < 3; ++k) {
            // Diagonal of R * I * R^T, plus the parallel-axis term.
            const btScalar rotated = r[k][0] * r[k][0] * own.x() + r[k][1] * r[k][1] * own.y() + r[k][2] * r[k][2] * own.z();
            // Mass 2 at d = (3, 0, 0) adds nothing about x and 2 * 9 = 18 about y and z.
            sum[k] += rotated + m * (d.length2() - d[k] * d[k]);
        }
    }
    // Bullet turns a zero component into an inverse of zero, which would block rotation about that
    // axis; the small addition prevents it.
    return sum.absolute() + btVector3(1e-6f, 1e-6f, 1e-6f);
}

}  // namespace engine
