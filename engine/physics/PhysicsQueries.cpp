// The scene queries of Physics: the broadphase finds candidate objects, then each of
// their colliders is tested on its own, so layer masks and trigger options apply per
// collider, also inside compound bodies.
#include <algorithm>

#include "engine/physics/BodyAssembly.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/ColliderGeometry.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/GameObject.h"

namespace engine {
namespace {

using PA = PhysicsAccess;

// All queries share this list to reuse its memory, so one query must finish with it before another
// begins.
std::vector<const btCollisionObject*>& Candidates() {
    static std::vector<const btCollisionObject*> candidates;
    return candidates;
}

// Common start of the queries. The sync may add or move collision objects, so it has to come
// before the broadphase is asked, and the list must be empty before a callback fills it.
PhysicsWorld& QueryWorld() {
    PhysicsWorld& world = PhysicsWorld::Get();
    if (Physics::autoSyncTransforms) world.SyncForQueries();
    Candidates().clear();
    return world;
}

// Collide and a UseGlobal with queriesHitTriggers on give true; whatever else is passed leaves
// triggers out.
bool HitsTriggers(QueryTriggerInteraction q) {
    return q == QueryTriggerInteraction::Collide ||
           (q == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
}

// The & 31 keeps the shift inside the 32-bit mask. Layer 2 tests bit value 4, which
// DefaultRaycastLayers lacks, so default rays pass it. The trigger test uses the state the
// collider was placed with, which is what Bullet currently holds.
bool Accepts(const Collider& c, uint32_t mask, bool triggers) {
    if (!(mask & (1u << (c.gameObject()->layer() & 31)))) return false;
    return triggers || !PA::State(c).builtTrigger;
}

// Calls f for the colliders behind one Bullet object: the single one of an own object, or the
// solid ones in a body's compound. A body's triggers have their own objects and arrive as separate
// candidates. Objects without a proxy are skipped.
template <class F>
void ForEachCollider(const btCollisionObject* o, F&& f) {
    const PhysicsProxy* p = ProxyOf(o);
    if (!p) return;
    if (p->collider) {
        f(*p->collider);
        return;
    }
    if (p->body)
        for (Collider* c : PA::State(*p->body).colliders) f(*c);
}

// Bullet's tree walk reads the inverse direction, signs and length from the callback, so they must
// be filled before rayTest. A ray from the origin to (0, -10, 0) gives direction (0, -1, 0),
// inverse (large, -1, large), signs (0, 1, 0) and length 10.
struct RayCandidates : btBroadphaseRayCallback {
    RayCandidates(const btVector3& from, const btVector3& to) {
        const btVector3 dir = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            // A ray parallel to an axis has a zero component; the large value stands in for the
            // division.
            m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = dir.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        // Only collected here. Passing the bounding box test says nothing yet about the shapes
        // inside it.
        Candidates().push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

struct BoxCandidates : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        Candidates().push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

// Contacts with a compound or a mesh arrive with the wrapper of a child shape. Walking up the
// parents finds the nearest shape whose user pointer names a collider; null means none did.
const Collider* ColliderOfWrapper(const btCollisionObjectWrapper* w) {
    for (; w; w = w->m_parent)
        if (auto* c = static_cast<const Collider*>(w->getCollisionShape()->getUserPointer())) return c;
    return nullptr;
}

// Colliders that a query shape touches or overlaps.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    OverlapCollector(const btCollisionObject* query, uint32_t mask, bool triggers, std::vector<Collider*>& out)
        : query(query), mask(mask), triggers(triggers), out(out) {}
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // Bullet also reports points of shapes that are near but still apart. Distance 0 is
        // touching and counts.
        if (cp.getDistance() > 0) return 0;
        // Bullet may hand over the pair in either order, so the side that is not the query object
        // is picked.
        const Collider* c = ColliderOfWrapper(w0->getCollisionObject() == query ? w1 : w0);
        // One collider can give several contact points, for example at the corners of a face, but
        // is listed once.
        if (c && Accepts(*c, mask, triggers) && std::find(out.begin(), out.end(), c) == out.end())
            out.push_back(const_cast<Collider*>(c));
        return 0;
    }
    const btCollisionObject* query;
    uint32_t mask;
    bool triggers;
    std::vector<Collider*>& out;
};

// Appends one hit per accepted collider and sorts the list, so callers must pass it empty. The
// broadphase narrows the objects down by their boxes and RaycastSegment decides each collider.
void CastRay(const Ray& ray, float maxDistance, uint32_t mask, bool triggers, std::vector<RaycastHit>& out) {
    PhysicsWorld& world = QueryWorld();
    // The default maxDistance is infinity, from which no usable end point could be computed.
    const float length = ColliderGeometry::FiniteLength(maxDistance);
    const btVector3 from = ToBt(ray.origin), to = ToBt(ray.GetPoint(length));
    RayCandidates candidates(from, to);
    world.dynamics().getBroadphase()->rayTest(from, to, candidates);
    for (const btCollisionObject* o : Candidates()) {
        ForEachCollider(o, [&](const Collider& c) {
            RaycastHit hit;
            if (Accepts(c, mask, triggers) &&
                ColliderGeometry::RaycastSegment(c, const_cast<btCollisionObject*>(o), from, to, length, hit))
                out.push_back(hit);
        });
    }
    // Callers rely on the nearest hit being in front. Hits at equal distance come in no particular
    // order.
    std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

// Finds objects whose boxes meet the shape's box, then lets Bullet compute contacts for each pair;
// the collector filters and removes duplicates.
void Overlap(const btConvexShape& shape, const btTransform& pose, uint32_t mask, bool triggers,
             std::vector<Collider*>& out) {
    PhysicsWorld& world = QueryWorld();
    btVector3 lo, hi;
    shape.getAabb(pose, lo, hi);
    BoxCandidates candidates;
    world.dynamics().getBroadphase()->aabbTest(lo, hi, candidates);
    // A temporary object that is never added to the world, so it can live on the stack and other
    // objects do not react to it.
    btCollisionObject query;
    query.setCollisionShape(const_cast<btConvexShape*>(&shape));
    query.setWorldTransform(pose);
    OverlapCollector collector(&query, mask, triggers, out);
    for (const btCollisionObject* o : Candidates())
        world.dynamics().contactPairTest(&query, const_cast<btCollisionObject*>(o), collector);
}

// Emptied on each call but keeps its memory. The reference is good only until the next Raycast,
// which is why the hit is copied out.
std::vector<RaycastHit>& HitScratch() {
    static std::vector<RaycastHit> hits;
    hits.clear();
    return hits;
}

}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    std::vector<RaycastHit>& hits = HitScratch();
    CastRay(ray, maxDistance, layerMask, HitsTriggers(triggers), hits);
    // On a miss the caller's hit stays as it was.
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(Ray(origin, direction), hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(Ray(origin, direction), hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                                            QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    CastRay(ray, maxDistance, layerMask, HitsTriggers(triggers), hits);
    return hits;
}

int Physics::RaycastNonAlloc(const Ray& ray, std::vector<RaycastHit>& results, float maxDistance, uint32_t layerMask,
                             QueryTriggerInteraction triggers) {
    results.clear();
    CastRay(ray, maxDistance, layerMask, HitsTriggers(triggers), results);
    return static_cast<int>(results.size());
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                         QueryTriggerInteraction triggers) {
    PhysicsWorld& world = QueryWorld();
    const bool withTriggers = HitsTriggers(triggers);
    const float length = ColliderGeometry::FiniteLength(maxDistance);
    const btVector3 from = ToBt(ray.origin), to = ToBt(ray.GetPoint(length));
    const btVector3 reach(radius, radius, radius);
    RayCandidates candidates(from, to);
    // The boxes are tested as if grown by the radius. With radius 0.5, an object whose box lies
    // 0.3 beside the centre line is still a candidate.
    world.dynamics().getBroadphase()->rayTest(from, to, candidates, -reach, reach);
    btSphereShape sphere(radius);
    const btTransform fromT(btQuaternion::getIdentity(), from), toT(btQuaternion::getIdentity(), to);
    bool found = false;
    for (const btCollisionObject* o : Candidates()) {
        ForEachCollider(o, [&](const Collider& c) {
            if (!Accepts(c, layerMask, withTriggers)) return;
            // A fresh result per collider. With a shared one, a collider overlapped at the start
            // would leave fraction 0 behind and hide those farther along.
            btCollisionWorld::ClosestConvexResultCallback result(from, to);
            // Passes the collider's own shape and pose instead of the object's compound, so the
            // hit belongs to this collider alone.
            btCollisionWorld::objectQuerySingle(&sphere, fromT, toT, const_cast<btCollisionObject*>(o),
                                                PA::State(c).shape.get(), BodyAssembly::ColliderWorldTransform(c),
                                                result, 0);
            // A sphere that starts inside a collider does not hit it.
            if (!result.hasHit() || result.m_closestHitFraction <= btScalar(1e-6)) return;
            // The fraction is the part of the path the sphere's centre has covered: 0.25 of a
            // length of 20 gives 5.
            const float distance = result.m_closestHitFraction * length;
            // Candidates come in no useful order, so the nearest is kept by comparison; a tie
            // keeps the earlier one.
            if (found && distance >= hit.distance) return;
            ColliderGeometry::FillHit(c, result.m_hitPointWorld, result.m_hitNormalWorld, distance, hit);
            found = true;
        });
    }
    return found;
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         uint32_t layerMask, QueryTriggerInteraction triggers) {
    return SphereCast(Ray(origin, direction), radius, hit, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 position, float radius, uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> result;
    OverlapSphereNonAlloc(position, radius, result, layerMask, triggers);
    return result;
}

int Physics::OverlapSphereNonAlloc(Vector3 position, float radius, std::vector<Collider*>& results,
                                   uint32_t layerMask, QueryTriggerInteraction triggers) {
    // Cleared here because Overlap only appends, and its duplicate check searches this same list.
    results.clear();
    btSphereShape sphere(radius);
    Overlap(sphere, btTransform(btQuaternion::getIdentity(), ToBt(position)), layerMask, HitsTriggers(triggers),
            results);
    return static_cast<int>(results.size());
}

std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                                           uint32_t layerMask, QueryTriggerInteraction triggers) {
    std::vector<Collider*> result;
    btBoxShape box(ToBt(halfExtents));
    Overlap(box, ToBt(center, orientation), layerMask, HitsTriggers(triggers), result);
    return result;
}

// Collects all overlaps before answering, so it costs as much as OverlapSphere.
bool Physics::CheckSphere(Vector3 position, float radius, uint32_t layerMask, QueryTriggerInteraction triggers) {
    std::vector<Collider*> result;
    OverlapSphereNonAlloc(position, radius, result, layerMask, triggers);
    return !result.empty();
}

}  // namespace engine
