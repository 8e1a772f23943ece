/*
 * Answers closest-point and ray queries against one collider's Bullet shape, whether or not the
 * collider is in the world. EnsureQueryShape must succeed first, because the ray code dereferences
 * the shape without a check. Boxes, spheres and capsules have closed-form closest points, and
 * boxes and spheres closed-form rays; other shapes go through Bullet's GJK, a walk over the
 * triangles or its own ray test. The work is done in the shape's space where that is simpler,
 * using the pose from BodyAssembly::ColliderWorldTransform, and results are returned in world
 * space.
 */
#include "engine/physics/ColliderGeometry.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/BodyAssembly.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

using PA = PhysicsAccess;

// Closest point to p on triangle abc (Ericson, Real-Time Collision Detection 5.1.5).
btVector3 ClosestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c) {
    const btVector3 ab = b - a, ac = c - a, ap = p - a;
    const btScalar d1 = ab.dot(ap), d2 = ac.dot(ap);
    // The dot products sort p into a region of the triangle: the three corners, the three edges or
    // the face. Here p lies behind a along both edges, so the corner itself is nearest.
    if (d1 <= 0 && d2 <= 0) return a;
    const btVector3 bp = p - b;
    const btScalar d3 = ab.dot(bp), d4 = ac.dot(bp);
    if (d3 >= 0 && d4 <= d3) return b;
    const btScalar vc = d1 * d4 - d3 * d2;
    // The quotient is the fraction along ab: with ab of length 4 and p level with a point 1 from
    // a, d1 = 4 and d3 = -12, giving 4 / 16 = 0.25.
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const btVector3 cp = p - c;
    const btScalar d5 = ab.dot(cp), d6 = ac.dot(cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const btScalar vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const btScalar va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // Over the face va, vb and vc are proportional to the barycentric weights, so dividing by
    // their sum gives the point.
    const btScalar denom = btScalar(1) / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

// Keeps the nearest point over all triangles Bullet passes in. The caller sets target, and also
// best, which stays as it was if no triangle arrives. Squared distances are enough for comparing.
struct NearestTriangle : btTriangleCallback {
    btVector3 target;
    btVector3 best;
    btScalar bestDistance2 = BT_LARGE_FLOAT;
    void processTriangle(btVector3* t, int, int) override {
        const btVector3 q = ClosestOnTriangle(target, t[0], t[1], t[2]);
        const btScalar d2 = (q - target).length2();
        if (d2 < bestDistance2) {
            bestDistance2 = d2;
            best = q;
        }
    }
};

// Clamping each axis on its own gives the nearest point, and leaves a point inside unchanged: half
// extents of 1 turn (3, 0.5, -2) into (1, 0.5, -1).
btVector3 ClosestOnBox(const btBoxShape& box, const btVector3& p) {
    const btVector3 h = box.getHalfExtentsWithMargin();
    return {std::clamp(p.x(), -h.x(), h.x()), std::clamp(p.y(), -h.y(), h.y()), std::clamp(p.z(), -h.z(), h.z())};
}

btVector3 ClosestOnSphere(btScalar radius, const btVector3& p) {
    const btScalar d = p.length();
    // The inside test also keeps a point at the very centre from dividing by zero.
    return d <= radius ? p : p * (radius / d);
}

// Finds the nearest point on the segment between the cap centres, then treats the capsule as a
// sphere around it.
btVector3 ClosestOnCapsule(const btCapsuleShape& capsule, const btVector3& p) {
    const int axis = capsule.getUpAxis();
    btVector3 spine(0, 0, 0);
    spine[axis] = std::clamp(p[axis], -capsule.getHalfHeight(), capsule.getHalfHeight());
    return spine + ClosestOnSphere(capsule.getRadius(), p - spine);
}

btVector3 ClosestOnConvex(const btConvexShape& shape, const btVector3& p) {
    // A sphere of radius 0 stands in for the point, so Bullet's shape-against-shape solver can be
    // used.
    btSphereShape point(0);
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver depth;
    btGjkPairDetector gjk(&shape, &point, &simplex, &depth);
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = btTransform::getIdentity();
    input.m_transformB = btTransform(btQuaternion::getIdentity(), p);
    btPointCollector out;
    gjk.getClosestPoints(input, out, nullptr);
    // No result, or a distance of 0 or less, is taken as p being inside. Otherwise the normal
    // points from p's side towards the shape, so following it for the distance reaches the
    // surface.
    if (!out.m_hasResult || out.m_distance <= 0) return p;
    return out.m_pointInWorld + out.m_normalOnBInWorld * out.m_distance;
}

// In the shape's own space.
btVector3 ClosestLocal(const btCollisionShape& shape, const btVector3& p) {
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: return ClosestOnBox(static_cast<const btBoxShape&>(shape), p);
        case SPHERE_SHAPE_PROXYTYPE: return ClosestOnSphere(static_cast<const btSphereShape&>(shape).getRadius(), p);
        case CAPSULE_SHAPE_PROXYTYPE: return ClosestOnCapsule(static_cast<const btCapsuleShape&>(shape), p);
        default: break;
    }
    // Convex shapes are solid and return p itself when it is inside; concave ones always give a
    // surface point. Anything that is neither, such as a compound, returns p.
    if (shape.isConvex()) return ClosestOnConvex(static_cast<const btConvexShape&>(shape), p);
    if (!shape.isConcave()) return p;
    NearestTriangle nearest;
    nearest.target = p;
    nearest.best = p;
    // Limits this wide leave no triangle out of the walk.
    const btVector3 big(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
    static_cast<const btConcaveShape&>(shape).processAllTriangles(&nearest, -big, big);
    return nearest.best;
}

// Slab test in the box's own space; the normal faces the ray.
bool RayBox(const btBoxShape& box, const btTransform& pose, const btVector3& from, const btVector3& dir,
            btScalar& t, btVector3& normal) {
    const btVector3 h = box.getHalfExtentsWithMargin();
    const btVector3 o = pose.invXform(from);
    // For a rotation the transpose is the inverse. A direction takes no translation.
    const btVector3 d = pose.getBasis().transpose() * dir;
    btScalar enter = -BT_LARGE_FLOAT, exit = BT_LARGE_FLOAT;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces never crosses them: it either misses the box or is
        // not limited by this axis, and skipping it avoids dividing by almost zero.
        if (std::fabs(d[i]) < btScalar(1e-12)) {
            if (o[i] < -h[i] || o[i] > h[i]) return false;
            continue;
        }
        const btScalar t1 = (-h[i] - o[i]) / d[i], t2 = (h[i] - o[i]) / d[i];
        const btScalar nearT = std::min(t1, t2), farT = std::max(t1, t2);
        // The ray is inside the box only once it has entered all three slabs, so the latest entry
        // gives the distance and the face. From x = -5 along +x with half extent 1, it enters at
        // 4, leaves at 6, and the normal is -x.
        if (nearT > enter) {
            enter = nearT;
            axis = i;
        }
        exit = std::min(exit, farT);
    }
    // A negative entry means the ray starts inside or the box lies behind it; neither counts as a
    // hit.
    if (axis < 0 || enter > exit || enter < 0) return false;
    btVector3 local(0, 0, 0);
    local[axis] = d[axis] > 0 ? -1 : 1;
    t = enter;
    normal = pose.getBasis() * local;
    return true;
}

bool RaySphere(btScalar radius, const btTransform& pose, const btVector3& from, const btVector3& dir, btScalar& t,
               btVector3& normal) {
    const btVector3 m = from - pose.getOrigin();
    // Solves t^2 + 2bt + c = 0, which needs dir to have unit length. Aimed at the centre from 5
    // away with radius 1: b = -5, c = 24, the discriminant is 1 and t = 5 - 1 = 4.
    const btScalar b = m.dot(dir), c = m.length2() - radius * radius;
    if (c < 0) return false;  // starts inside
    const btScalar discriminant = b * b - c;
    // A positive b means the ray starts outside and heads away from the centre.
    if (b > 0 || discriminant < 0) return false;
    t = -b - std::sqrt(discriminant);
    normal = (m + dir * t) / radius;
    return true;
}

}  // namespace

bool ColliderGeometry::EnsureQueryShape(const Collider& c) {
    if (!c.gameObject()) return false;
    // Syncing comes before the placed check because it may change what the world holds.
    if (Physics::autoSyncTransforms)
        if (auto* world = PhysicsWorld::Existing()) world->SyncForQueries();
    // A collider in the world keeps the shape Bullet uses; others get one from their fields.
    if (!PA::State(c).placed) BodyAssembly::EnsureShape(const_cast<Collider&>(c));
    return PA::State(c).shape != nullptr;
}

// The scale is built into the shape, so the pose only rotates and moves, and the nearest point
// stays nearest in both spaces.
Vector3 ColliderGeometry::ClosestPoint(const btCollisionShape& shape, const btTransform& pose, Vector3 point) {
    return FromBt(pose(ClosestLocal(shape, pose.invXform(ToBt(point)))));
}

bool ColliderGeometry::Raycast(const Collider& c, const Ray& ray, float maxDistance, RaycastHit& hit) {
    const float length = FiniteLength(maxDistance);
    return RaycastSegment(c, ObjectOf(c), ToBt(ray.origin), ToBt(ray.GetPoint(length)), length, hit);
}

// length must be the distance between from and to; hit is written only when the result is true.
bool ColliderGeometry::RaycastSegment(const Collider& c, btCollisionObject* object, const btVector3& from,
                                      const btVector3& to, float length, RaycastHit& hit) {
    const btCollisionShape& shape = *PA::State(c).shape;
    const btTransform pose = BodyAssembly::ColliderWorldTransform(c);
    // A zero-length ray gets an arbitrary direction instead of a division by zero; the length
    // check below then accepts only a hit at distance 0.
    const btVector3 dir = length > 0 ? (to - from) / length : btVector3(0, 0, 1);
    btScalar t = 0;
    btVector3 normal;
    const int type = shape.getShapeType();
    if (type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE) {
        const bool found = type == BOX_SHAPE_PROXYTYPE
                               ? RayBox(static_cast<const btBoxShape&>(shape), pose, from, dir, t, normal)
                               : RaySphere(static_cast<const btSphereShape&>(shape).getRadius(), pose, from, dir, t, normal);
        if (!found || t > length) return false;
        FillHit(c, from + dir * t, normal, static_cast<float>(t), hit);
        return true;
    }
    btCollisionWorld::ClosestRayResultCallback result(from, to);
    result.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;  // the default cast is coarse
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                    btTransform(btQuaternion::getIdentity(), to), object, &shape, pose, result);
    if (!result.hasHit()) return false;
    // Bullet reports the hit as a fraction of the segment: 0.25 of a length of 8 is a distance of
    // 2.
    FillHit(c, result.m_hitPointWorld, result.m_hitNormalWorld, result.m_closestHitFraction * length, hit);
    return true;
}

void ColliderGeometry::FillHit(const Collider& c, const btVector3& point, const btVector3& normal, float distance,
                               RaycastHit& hit) {
    hit.point = FromBt(point);
    hit.normal = FromBt(normal).normalized();
    hit.distance = distance;
    hit.collider = const_cast<Collider*>(&c);
    hit.rigidbody = c.attachedRigidbody();
    // The hit names the body's transform when there is one, so for a collider on a child object it
    // differs from the collider's own.
    hit.transform = hit.rigidbody ? hit.rigidbody->transform() : c.transform();
}

// Bullet needs a finite end point, so infinity and NaN become 100000; negative lengths become 0.
float ColliderGeometry::FiniteLength(float maxDistance) {
    return std::isfinite(maxDistance) ? std::max(maxDistance, 0.0f) : 100000.0f;
}

// Follows the collider's own object first, then its body's.
btCollisionObject* ColliderGeometry::ObjectOf(const Collider& c) {
    const ColliderState& s = PA::State(c);
    if (s.inWorld) return s.object.get();
    if (s.placed && s.attached) return PA::State(*s.attached).rigid.get();
    static btCollisionObject* loose = new btCollisionObject();  // stands in for colliders not in the world
    return loose;
}

}  // namespace engine
