/*
 * Carries a transform from way point to way point on frame time. Start checks the path, places the
 * transform on the first point and sets up the first leg; Update then counts down the stop,
 * advances the leg and, once progress has reached 1, sets up the next. Leg ends are held in the
 * path's local space and converted while travelling, so a leg under way follows a path that itself
 * moves. Deactivate only clears a flag, so the leg later resumes where it stopped.
 */
#include "game/world/objects/platforms/PathMover.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"
#include "game/world/geometry/WayPointPath.h"

using engine::Vector3;

void PathMover::Start() {
    if (!path || path->LocalPoints().size() < 2) {
        engine::Log::Error("Moving platform path length incorrect!");
        gameObject()->SetActive(false);
        return;
    }
    MoveToStartPoint();
    InitMoveToNextPoint();
    // Replaces any state that an Activate or Deactivate call left before Start ran.
    isActive = activateOnStart;
    started = true;
}

void PathMover::MoveToStartPoint() {
    const Vector3 first = path && !path->LocalPoints().empty() ? LocalPoint(0) : Vector3::zero();
    if (engine::Transform* moved = moveTransform.get()) moved->SetLocalPosition(first);
    currentPathIndex = 0;
}

void PathMover::Activate(engine::GameObject* activator) {
    ActivatableObject::Activate(activator);
    isActive = true;
}

void PathMover::Deactivate(engine::GameObject*) {
    isActive = false;
}

void PathMover::InitMoveToNextPoint() {
    const int n = static_cast<int>(path->LocalPoints().size());
    rawMoveProgress = 0.0f;
    prevPointPosition = LocalPoint(currentPathIndex);
    movePos = path->transform()->TransformPoint(prevPointPosition);
    // The target of the finished leg is the start of the new one.
    int index = currentPathIndex;
    switch (moveType) {
        case PathWrapMode::Once:
        case PathWrapMode::ClampForever:
            // On the last point the index stays, which gives a leg of no length: the mover rests
            // there while this setup repeats.
            if (index < n - 1) ++index;
            break;
        case PathWrapMode::PingPong:
            engine::Log::Error("Ping pong move is not supported yet!");
            break;
        default:
            // With 3 points the targets run 1, 2, 0, 1.
            index = index + 1 > n - 1 ? 0 : index + 1;
            break;
    }
    currentPathIndex = std::clamp(index, 0, n - 1);
    nextPointPosition = LocalPoint(currentPathIndex);
    stopTimer = stopTime;
    moveTime = PathLegTime((nextPointPosition - prevPointPosition).magnitude(), moveSpeed);
}

void PathMover::Update() {
    if (!started || !isActive) return;
    // The frame's game time: the mover keeps its speed at any frame rate and stands still
    // while the game is paused.
    const float step = engine::Time::deltaTime;
    if (stopTimer > 0.0f) {
        stopTimer -= step;
    } else if (rawMoveProgress < 1.0f) {
        // A leg of 3 units at speed 2 lasts 1.5 s, so a 0.03 s frame adds 0.02. A zero moveTime
        // finishes the leg in one update.
        rawMoveProgress += moveTime > 0.0f ? step / moveTime : 1.0f;
        float f = std::clamp(rawMoveProgress, 0.0f, 1.0f);
        if (useMoveCurve) f = moveCurve.Evaluate(f);
        // Keeps a curve that overshoots from carrying the mover beyond either end of the leg.
        f = std::clamp(f, 0.0f, 1.0f);
        movePos = path->transform()->TransformPoint(
            Vector3::LerpUnclamped(prevPointPosition, nextPointPosition, f));
    } else {
        InitMoveToNextPoint();
    }
    if (engine::Transform* moved = moveTransform.get()) moved->SetPosition(movePos);
}

Vector3 PathMover::LocalPoint(int index) const {
    const auto& points = path->LocalPoints();
    if (index < 0 || static_cast<size_t>(index) >= points.size()) return Vector3::zero();
    return {points[static_cast<size_t>(index)].x, points[static_cast<size_t>(index)].y, 0.0f};
}

void PathMover::Reflect(engine::TypeBuilder<PathMover>& t) {
    t.Base<ActivatableObject>()
        .Field("moveTransform", &PathMover::moveTransform)
        .Field("path", &PathMover::path)
        .Field("moveSpeed", &PathMover::moveSpeed)
        .Field("stopTime", &PathMover::stopTime)
        .Field("activateOnStart", &PathMover::activateOnStart)
        .Field("useMoveCurve", &PathMover::useMoveCurve)
        .Field("moveType", &PathMover::moveType)
        .Field("moveCurve", &PathMover::moveCurve);
}

REFLECT_TYPE(PathMover);
