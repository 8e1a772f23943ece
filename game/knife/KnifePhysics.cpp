/*
 * Turns a raw collision into a contact record and decides whether the knife sticks.
 * HandleCollision walks the contact points, and ExaminePoint works out for each the velocity, the
 * carried turn and the depth its blades would reach. The deepest value is passed by reference from
 * point to point, and the first point to lift it above the knife's stuckDepth ends the walk.
 * Without a material no point is examined, so the record is a bounce with the collision's own
 * relative velocity.
 */
#include "game/knife/KnifePhysics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/knife/Knife.h"
#include "game/world/objects/CollisionMaterial.h"
#include "game/world/objects/CollisionObject.h"

using engine::Vector2;
using engine::Vector3;

namespace {

Vector2 XY(Vector3 v) {
    return {v.x, v.y};
}

// What one examined contact point leaves in the record.
struct PointResult {
    const Blade* blade = nullptr;
    float inertiaAngle = 0.0f;
    Vector2 velocity;
};

// Examines one point: its rotational term, contact velocity and carried turn, then the
// depth each of its blades would reach; `best` and the blade rise only on a deeper blade.
PointResult ExaminePoint(Knife& knife, const engine::ContactPoint& point, const engine::Collision& collision,
                         const CollisionMaterial& material, const engine::Transform* receiver, float& best) {
    const engine::RigidBody& body = *knife.rigidbody;
    const Vector3 r = point.point - body.worldCenterOfMass();
    const float R = r.magnitude();
    const float omega = body.angularVelocity().magnitude();
    // Chord of a unit circle across omega radians: 0 at 0, 2 at pi and 0 again at 2 pi, so a
    // faster spin does not always give a larger term.
    const float chord = std::sqrt(2.0f - 2.0f * std::cos(omega));
    const float s = knife.SignedAngularSpeed() > 0.0f ? 1.0f : -1.0f;
    const float k = 2.0f * R * chord * engine::Time::fixedDeltaTime * s;
    // The offset r turned by a quarter in the XY plane and scaled by k, whose sign follows the
    // spin.
    const Vector3 t(-k * r.y, k * r.x, 0.0f);
    const Vector3 u = t - collision.relativeVelocity;
    const float v = u.magnitude();

    PointResult result;
    result.velocity = XY(u);
    result.inertiaAngle = std::fabs(Vector3::Dot(Vector3::down(), t)) * s * v *
                          (std::atan2(t.magnitude(), R) * engine::Mathf::Rad2Deg) *
                          (1.0f - material.hardness);

    const Vector3 surfaceNormal = material.SurfaceNormal(point.normal, receiver);
    const std::vector<Blade*>& blades = knife.GetBladesByCollider(point.thisCollider);
    // The collider's first blade is the default, so a bounce still names a blade.
    result.blade = blades.empty() ? nullptr : blades.front();
    if (!(Vector3::Dot(point.normal, surfaceNormal) > KnifePhysics::CONTACT_DOT_THRESH)) return result;

    for (Blade* b : blades) {
        const Vector3 back = -b->Direction();
        const float a = Vector3::Angle(back, surfaceNormal) - result.inertiaAngle;
        if (std::fabs(a) > b->bladeStuckAngle + material.angleTolerance) continue;
        const float beta = Vector3::SignedAngle(back, point.normal, Vector3::forward());
        // Maps the signed angle from -bladeStuckAngle..bladeStuckAngle to 0..1 for the curve. With
        // a stuck angle of 30, a net angle of 0 gives 0.5 and 15 gives 0.75; the material's
        // tolerance can let x pass slightly outside that range. A zero stuck angle would divide by
        // zero, hence the fallback.
        const float x = b->bladeStuckAngle > 0.0f
                            ? (beta - result.inertiaAngle + b->bladeStuckAngle) * 0.5f / b->bladeStuckAngle
                            : 0.0f;
        // With a speed of 12, a curve value of 1 and a hardness of 0.5, the depth is 12 * 0.5 / 60
        // = 0.1 before the cap.
        const float depth = std::clamp(
            v * b->stuckDepthCurve.Evaluate(x) * (1.0f - material.hardness) * KnifePhysics::STUCK_DURATION,
            0.0f, b->maxStuckDepth);
        // Strictly deeper, so on a tie the earlier blade stays, and a point that beats no earlier
        // one keeps its default blade.
        if (depth > best) {
            best = depth;
            result.blade = b;
        }
    }
    return result;
}

}  // namespace

// The knife must have a rigid body; it is read without a check. A collision without contacts still
// yields a record, with a default contact point.
CollisionInfo KnifePhysics::HandleCollision(Knife& knife, const engine::Collision& collision) {
    engine::ContactPoint contact =
        collision.contacts.empty() ? engine::ContactPoint{} : collision.contacts.front();
    Vector2 velocity = XY(collision.relativeVelocity);
    const Vector2 knifeUp = XY(knife.transform()->up());
    const bool kinematic = knife.rigidbody->isKinematic();
    engine::GameObject* struck = collision.collider ? collision.collider->gameObject() : nullptr;
    CollisionObject* receiver = struck ? struck->GetComponent<CollisionObject>() : nullptr;
    CollisionMaterial* material = receiver ? receiver->collisionMaterial.get() : nullptr;

    const Blade* blade = nullptr;
    float best = 0.0f;
    float inertiaAngle = 0.0f;
    bool stuck = false;
    if (material) {
        for (const engine::ContactPoint& point : collision.contacts) {
            // Overwritten for each point, so after a bounce the record describes the last point
            // examined, while best holds the greatest depth among them all.
            contact = point;
            const PointResult result =
                ExaminePoint(knife, point, collision, *material, receiver->transform(), best);
            blade = result.blade;
            inertiaAngle = result.inertiaAngle;
            velocity = result.velocity;
            if (best > knife.stuckDepth) {
                stuck = true;
                break;
            }
        }
    }

    CollisionInfo info(&knife, blade, struck, material, contact, velocity, knifeUp, best, inertiaAngle, stuck,
                       kinematic);
    if (receiver) receiver->OnCollision(info);
    return info;
}
