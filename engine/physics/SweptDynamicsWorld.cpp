#include "engine/physics/SweptDynamicsWorld.h"

#include <algorithm>

#include "engine/physics/ContactFilter.h"
#include "engine/physics/PhysicsState.h"

namespace engine {
namespace {

// A hit counts when the part moves into it by more than this over the step (metres): grazing
// and resting contacts stay with the solver.
constexpr btScalar kApproachSlop = btScalar(0.005);
// How much deeper than at the step's start a part may sink into something before its sweep
// stops it: resting and sliding contacts do not stop the body, their solver handles them.
constexpr btScalar kAllowedPenetration = btScalar(0.02);
// How much deeper a stopped part ends than it started: enough for every contact algorithm
// (box against box reports overlaps only) to see the hit at the next step.
constexpr btScalar kSink = btScalar(0.01);

const Collider* ColliderOfShape(const btCollisionShape* shape) {
    return shape ? static_cast<const Collider*>(shape->getUserPointer()) : nullptr;
}

// The collider of a swept hit: the object's only one, or the compound child that was hit.
const Collider* HitCollider(const btCollisionWorld::LocalConvexResult& r) {
    const PhysicsProxy* proxy = ProxyOf(r.m_hitCollisionObject);
    if (!proxy) return nullptr;
    if (proxy->collider) return proxy->collider;
    const btCollisionShape* shape = r.m_hitCollisionObject->getCollisionShape();
    if (shape->isCompound() && r.m_localShapeInfo) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        const int child = r.m_localShapeInfo->m_triangleIndex;
        if (child >= 0 && child < compound->getNumChildShapes()) return ColliderOfShape(compound->getChildShape(child));
    }
    return nullptr;
}

// The earliest hit of one part that the filter allows and the part moves into.
struct PartSweep : btCollisionWorld::ClosestConvexResultCallback {
    PartSweep(const btRigidBody& body, const Collider* part, const ContactFilter& filter, btScalar timeStep)
        : ClosestConvexResultCallback(btVector3(0, 0, 0), btVector3(0, 0, 0)),
          body_(body),
          part_(part),
          filter_(filter),
          timeStep_(timeStep) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return other != &body_ && other->hasContactResponse() && ClosestConvexResultCallback::needsCollision(proxy);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const btCollisionObject* other = r.m_hitCollisionObject;
        if (other == &body_ || !other->hasContactResponse()) return 1;
        const Collider* hit = HitCollider(r);
        if (part_ && hit && !filter_.ShouldInteract(*part_, *hit)) return 1;
        const btVector3 normal =
            normalInWorldSpace ? r.m_hitNormalLocal : other->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // The normal points out of what was hit; moving along it or across it is no hit.
        const btVector3 pointVelocity = body_.getVelocityInLocalPoint(r.m_hitPointLocal - body_.getCenterOfMassPosition());
        btVector3 otherVelocity(0, 0, 0);
        if (const btRigidBody* rb = btRigidBody::upcast(other))
            otherVelocity = rb->getVelocityInLocalPoint(r.m_hitPointLocal - rb->getCenterOfMassPosition());
        const btScalar approach = -(pointVelocity - otherVelocity).dot(normal) * timeStep_;
        if (approach < kApproachSlop) return 1;
        approach_ = approach;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }

    // The fraction of the step at which the part has sunk kSink further than it started (the
    // sweep stops once it sank the allowed depth further).
    btScalar TouchFraction() const {
        return std::max(btScalar(0), m_closestHitFraction - (kAllowedPenetration - kSink) / approach_);
    }

    const btRigidBody& body_;
    const Collider* part_;
    const ContactFilter& filter_;
    btScalar timeStep_;
    btScalar approach_ = 1;  // how far the hit point moves into what it hit over the step
};

}  // namespace

SweptDynamicsWorld::SweptDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                                       btConstraintSolver* solver, btCollisionConfiguration* config,
                                       const ContactFilter& filter)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config), filter_(filter) {}

void SweptDynamicsWorld::FitSweep(btRigidBody& body) {
    btVector3 lo, hi;
    body.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 extent = hi - lo;
    const btScalar smallest = std::max(std::min({extent.x(), extent.y(), extent.z()}), btScalar(0));
    // Half the thinnest extent a step: slower bodies cannot cross anything their own size.
    body.setCcdMotionThreshold(smallest * btScalar(0.5));
    body.setCcdSweptSphereRadius(smallest * btScalar(0.5));
}

void SweptDynamicsWorld::RelistBody(btRigidBody& body) {
    const bool listed = m_nonStaticRigidBodies.findLinearSearch(&body) < m_nonStaticRigidBodies.size();
    if (body.isStaticObject() && listed) m_nonStaticRigidBodies.remove(&body);
    else if (!body.isStaticObject() && !listed) m_nonStaticRigidBodies.push_back(&body);
}

void SweptDynamicsWorld::createPredictiveContacts(btScalar) { releasePredictiveContacts(); }

void SweptDynamicsWorld::integrateTransforms(btScalar timeStep) {
    btTransform next;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        body.setHitFraction(1);
        if (!body.isActive() || body.isStaticOrKinematicObject()) continue;
        body.predictIntegratedTransform(timeStep, next);
        if (getDispatchInfo().m_useContinuous && IsFast(body, next, timeStep)) {
            const btScalar fraction = Sweep(body, next, timeStep);
            if (fraction < 1) body.predictIntegratedTransform(timeStep * fraction, next);
        }
        body.proceedToTransform(next);
    }
}

bool SweptDynamicsWorld::IsFast(const btRigidBody& body, const btTransform& next, btScalar timeStep) const {
    const btScalar threshold = body.getCcdMotionThreshold();
    if (threshold <= 0) return false;
    btVector3 center;
    btScalar radius;
    body.getCollisionShape()->getBoundingSphere(center, radius);
    const btScalar reach = center.length() + radius;
    const btScalar turn = body.getAngularVelocity().length() * timeStep;
    const btScalar motion = (next.getOrigin() - body.getWorldTransform().getOrigin()).length() + turn * reach;
    return motion > threshold;
}

btScalar SweptDynamicsWorld::StartDepth(const btRigidBody& body) {
    btScalar deepest = 0;
    btDispatcher* dispatcher = getDispatcher();
    for (int i = 0, n = dispatcher->getNumManifolds(); i < n; ++i) {
        const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        if (m->getBody0() != &body && m->getBody1() != &body) continue;
        for (int k = 0; k < m->getNumContacts(); ++k) deepest = std::max(deepest, -m->getContactPoint(k).getDistance());
    }
    return deepest;
}

btScalar SweptDynamicsWorld::Sweep(btRigidBody& body, const btTransform& next, btScalar timeStep) {
    const btCollisionShape* shape = body.getCollisionShape();
    // Starting sunk (a solver's slack, a platform that moved into it) would stop every sweep at once.
    allowed_ = StartDepth(body) + kAllowedPenetration;
    btScalar best = 1;
    if (shape->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        for (int k = 0; k < compound->getNumChildShapes(); ++k)
            if (const btCollisionShape* child = compound->getChildShape(k); child->isConvex())
                best = SweepPart(body, *static_cast<const btConvexShape*>(child), compound->getChildTransform(k), next,
                                 timeStep, best);
    } else if (shape->isConvex()) {
        best = SweepPart(body, *static_cast<const btConvexShape*>(shape), btTransform::getIdentity(), next, timeStep,
                         best);
    }
    return best;
}

btScalar SweptDynamicsWorld::SweepPart(btRigidBody& body, const btConvexShape& part, const btTransform& local,
                                       const btTransform& next, btScalar timeStep, btScalar best) {
    PartSweep sweep(body, ColliderOfShape(&part), filter_, timeStep);
    sweep.m_closestHitFraction = best;
    const btTransform from = body.getWorldTransform() * local;
    const btTransform to = next * local;
    sweep.m_convexFromWorld = from.getOrigin();
    sweep.m_convexToWorld = to.getOrigin();
    const btBroadphaseProxy* proxy = body.getBroadphaseHandle();
    sweep.m_collisionFilterGroup = proxy->m_collisionFilterGroup;
    sweep.m_collisionFilterMask = proxy->m_collisionFilterMask;
    convexSweepTest(&part, from, to, sweep, allowed_);
    return sweep.hasHit() ? std::min(best, sweep.TouchFraction()) : best;
}

}  // namespace engine
