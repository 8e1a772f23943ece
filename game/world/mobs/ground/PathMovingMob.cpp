/*
 * Reduces travel to a single number, the length along the path. MoveTo converts the target to
 * local space and stores the length of the nearest path point; MoveCycle slides currentPos towards
 * it and places the body at the matching world point.
 */
#include "game/world/mobs/ground/PathMovingMob.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/GameObject.h"
#include "game/core/PoolManager.h"
#include "game/world/geometry/WayPointPath.h"

void PathMovingMob::MoveTo(engine::Vector3 position) {
    MovingMob::MoveTo(position);
    if (!path) return;
    const engine::Vector3 local = transform()->InverseTransformPoint(position);
    targetPos = path->GetNearestPathPoint({local.x, local.y}).commulativeLength;
}

void PathMovingMob::MoveCycle(float deltaTime) {
    if (!path || !rigidbody) return;
    const float gap = targetPos - currentPos;
    // With speed 2 and a step of 0.02, a gap of 4 advances 0.04 and a gap of 0.5 advances 0.02,
    // easing in over the last unit.
    currentPos += deltaTime * engine::Mathf::Sign(gap) * std::min(std::abs(gap), 1.0f) * speed;
    rigidbody->transform()->SetPosition(transform()->TransformPoint(path->RelativePosToPoint(currentPos)));
}

// Arrival is measured against the requested point, so a target must lie within
// movingDistanceThresh of the path to count as reached.
engine::Vector3 PathMovingMob::BodyPosition() const {
    return rigidbody ? rigidbody->transform()->position() : MovingMob::BodyPosition();
}

engine::Routine PathMovingMob::DieRoutine() {
    UnstuckKnives();
    PoolManager::PushAllChilds(this, true);
    co_await engine::WaitForSeconds(deathTime);
    if (platformObject) platformObject->SetActive(false);
    Destructed.Invoke();
    SetEnabled(false);
}

void PathMovingMob::Reflect(engine::TypeBuilder<PathMovingMob>& t) {
    t.Base<MovingMob>()
        .Field("path", &PathMovingMob::path)
        .Field("platformObject", &PathMovingMob::platformObject);
}

REFLECT_TYPE(PathMovingMob);
