/*
 * Polls the physics scene. Once more than castCoolDown seconds have passed since the last timed
 * cast, Update calls Cast, which hands the rays in order to CastRay and stops at the first that
 * hits. The outcome stays in detectionStatus and the hit in lastCastHit, both set before CastHit
 * is raised, so listeners can read them.
 */
#include "game/world/triggers/PhysicsCastSensor.h"

#include "engine/physics/Physics.h"
#include "engine/runtime/Time.h"

void PhysicsCastSensor::Update() {
    const auto now = static_cast<float>(engine::Time::time);
    // Only Update moves lastCastTime, so a direct call to Cast does not restart the cool-down.
    if (!(now - lastCastTime > castCoolDown)) return;
    Cast();
    lastCastTime = now;
}

void PhysicsCastSensor::Cast() {
    // A miss clears the status but leaves lastCastHit at the previous hit, so check
    // DetectionStatus before using it.
    detectionStatus = false;
    engine::RaycastHit hit;
    for (const SerializedRay& ray : rays) {
        if (!CastRay(ray, hit)) continue;
        detectionStatus = true;
        lastCastHit = hit;
        CastHit.Raise(lastCastHit);
        return;
    }
}

bool PhysicsCastSensor::CastRay(const SerializedRay& ray, engine::RaycastHit& hit) const {
    const float length = ray.Length();
    engine::Vector3 origin = ray.Origin();
    engine::Vector3 direction = ray.Direction();
    if (positionLocalSpace) {
        origin = transform()->position() + origin;
    } else if (const engine::Transform* space = root.get()) {
        origin = space->TransformPoint(origin);
        direction = space->rotation() * direction;
    }  // without a root the rays are taken as world rays
    // The cast's reach comes from length alone, which was read from the ray before any change of
    // space.
    direction = direction.normalized();
    if (useSpherecast)
        return engine::Physics::SphereCast(origin, sphereCastRadius, direction, hit, length, mask,
                                           triggerInteraction);
    return engine::Physics::Raycast(origin, direction, hit, length, mask, triggerInteraction);
}

void PhysicsCastSensor::Reflect(engine::TypeBuilder<PhysicsCastSensor>& t) {
    t.Base<BaseSensor>()
        .Field("mask", &PhysicsCastSensor::mask)
        .Field("triggerInteraction", &PhysicsCastSensor::triggerInteraction)
        .Field("root", &PhysicsCastSensor::root)
        .Field("castCoolDown", &PhysicsCastSensor::castCoolDown)
        .Field("rays", &PhysicsCastSensor::rays)
        .Field("positionLocalSpace", &PhysicsCastSensor::positionLocalSpace)
        .Field("useSpherecast", &PhysicsCastSensor::useSpherecast)
        .Field("sphereCastRadius", &PhysicsCastSensor::sphereCastRadius);
}

REFLECT_TYPE(PhysicsCastSensor);
