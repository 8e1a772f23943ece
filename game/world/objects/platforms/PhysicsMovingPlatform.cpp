/*
 * Drives a rigid body along way points in the physics step and adds two offsets to the path
 * position: a sine sway and the shove left by a knife hit. Start validates the path, subscribes to
 * the contact and knife events and sets up the first leg; FixedUpdate then goes through stop,
 * travel and the setup of the next leg. The knife events only record the stuck knife and start a
 * grace timer, which the leg setup reads when it picks a direction. A hit starts a routine that
 * changes inertialMove, and FixedUpdate sends the sum to the body.
 */
#include "game/world/objects/platforms/PhysicsMovingPlatform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"
#include "game/core/CurveUtils.h"
#include "game/knife/Knife.h"
#include "game/world/geometry/WayPointPath.h"
#include "game/world/objects/CollisionObject.h"
#include "game/world/triggers/PlaceTransformNotificationReciever.h"

using engine::Vector3;

void PhysicsMovingPlatform::Start() {
    if (!path || path->LocalPoints().size() < 2) {
        engine::Log::Error("Moving platform path length incorrect!");
        gameObject()->SetActive(false);
        return;
    }
    // Subscribing comes after the path check, so a platform with an unusable path reacts to no
    // contact or knife.
    if (CollisionObject* receiver = collisionObject.get())
        receiver->Collided.Subscribe(this, &PhysicsMovingPlatform::HandleCollision);
    if (PlaceTransformNotificationReciever* receiver = placeTransformNotificationReciever.get()) {
        receiver->Placed.Subscribe(this, &PhysicsMovingPlatform::HandleKnifePlace);
        receiver->Removed.Subscribe(this, &PhysicsMovingPlatform::HandleKnifeRemove);
    }
    MoveToStartPoint();
    InitMoveToNextPoint();
    isActive = activateOnStart;
    // One phase, drawn once and shared by both axes, so that platforms started together need not
    // sway in step.
    wavingOffset = engine::Random::Range(0.0f, static_cast<float>(engine::Time::time));
    started = true;
}

void PhysicsMovingPlatform::MoveToStartPoint() {
    const Vector3 first = path && !path->LocalPoints().empty() ? LocalPoint(0) : Vector3::zero();
    // The body is placed in its parent's space, while movePos takes the same point through the
    // path's transform; the two agree when parent and path share one transform.
    if (engine::RigidBody* body = rigidbody.get()) body->transform()->SetLocalPosition(first);
    currentPathIndex = 0;
    movePos = WorldOf(first);
}

void PhysicsMovingPlatform::Activate(engine::GameObject* activator) {
    ActivatableObject::Activate(activator);
    isActive = true;
}

void PhysicsMovingPlatform::Deactivate(engine::GameObject*) {
    isActive = false;
}

// ---- legs ----

void PhysicsMovingPlatform::InitMoveToNextPoint() {
    const int n = PointCount();
    rawMoveProgress = 0.0f;
    prevPathIndex = currentPathIndex;
    movePos = WorldOf(LocalPoint(prevPathIndex));
    const bool knifeStuck = childKnife.get() != nullptr;
    // Read by the ping-pong case alone; the other modes travel with or without a knife.
    const bool canMove = knifeStuck || !moveOnlyWithKnife;
    // Held on the last point while the knife stays: the leg of no length repeats this choice.
    if (currentPathIndex == n - 1 && knifeStuck && waitKnifeJumpOnEnd) return;

    float extraWait = 0.0f;
    int index = currentPathIndex;
    switch (moveType) {
        case PathWrapMode::Once:
        case PathWrapMode::ClampForever:
            if (index < n - 1) ++index;
            break;
        case PathWrapMode::PingPong:
            // Tested first, because a step forward from the last point would leave the path. The
            // platform turns back here with or without a knife.
            if (index == n - 1) {
                extraWait = returnDelay;
                pingPongBack = true;
                --index;
            } else if (!canMove && returnDelayTimer <= 0.0f) {
                // No knife and no grace time left: head back from whichever point was reached. On
                // the first point this gives -1, which the clamp below turns into 0, so the
                // platform waits there until a knife sticks.
                pingPongBack = true;
                --index;
            } else if (index == 0) {
                // Setting off again uses up the grace time: if the knife is still missing at the
                // next inner point, the platform turns back there.
                returnDelayTimer = 0.0f;
                pingPongBack = false;
                index = 1;
            } else {
                // Inner points keep the current direction, so a knife that sticks during the way
                // back rides to the first point before the platform sets off forwards again.
                index += pingPongBack ? -1 : 1;
            }
            break;
        default:
            index = index + 1 > n - 1 ? 0 : index + 1;
            break;
    }
    currentPathIndex = std::clamp(index, 0, n - 1);
    nextPointPosition = LocalPoint(currentPathIndex);
    // With stopTime 0.5 and returnDelay 2 the platform waits 2.5 s at the far end and 0.5 s
    // elsewhere.
    stopTimer = extraWait + stopTime;
    moveTime = PathLegTime((nextPointPosition - LocalPoint(prevPathIndex)).magnitude(), moveSpeed);
}

float PhysicsMovingPlatform::LegFraction(float progress) const {
    float f = std::clamp(progress, 0.0f, 1.0f);
    // Only legs between an end and its neighbour are eased. With 4 points that is 0-1 and 2-3 in
    // both directions; 1-2 and the loop's closing leg 3-0 stay linear.
    if (smoothStartEnd) {
        const int n = PointCount();
        const int from = prevPathIndex;
        const int to = currentPathIndex;
        // A 2-point path leaves an end in both directions, so leaving is tested first.
        if ((from == 0 && to == 1) || (from == n - 1 && to == n - 2))
            f = CurveUtils::EaseOutZeroOne(f);
        else if ((from == 1 && to == 0) || (from == n - 2 && to == n - 1))
            f = CurveUtils::EaseInZeroOne(f);
    }
    // The curve is fed the eased fraction, so both settings can act on one leg. Its result may
    // leave 0..1; the caller clamps it.
    if (useMoveCurve) f = moveCurve.Evaluate(f);
    return f;
}

void PhysicsMovingPlatform::FixedUpdate() {
    if (!started) return;
    const float step = engine::Time::fixedDeltaTime;
    if (isActive) {
        if (stopTimer > 0.0f) {
            stopTimer -= step;
        } else if (rawMoveProgress < 1.0f) {
            rawMoveProgress += moveTime > 0.0f ? step / moveTime : 1.0f;
            const float f = std::clamp(LegFraction(rawMoveProgress), 0.0f, 1.0f);
            movePos = WorldOf(Vector3::LerpUnclamped(LocalPoint(prevPathIndex), nextPointPosition, f));
        } else {
            // This step only sets up the leg; its stop or travel begins with the next physics
            // step.
            InitMoveToNextPoint();
        }
    }
    // Outside the isActive test, so a deactivated platform still sways and still gives way to
    // hits.
    const float t = static_cast<float>(engine::Time::time);
    const Vector3 waving(std::sin(wavingOffset + wavingFrequency.x * t) * wavingAmplitude.x,
                         std::sin(wavingOffset + wavingFrequency.y * t) * wavingAmplitude.y, 0.0f);
    if (engine::RigidBody* body = rigidbody.get()) body->MovePosition(movePos + inertialMove + waving);
    // Runs down even while inactive and goes on below 0; the leg setup only asks whether it is
    // still positive.
    returnDelayTimer -= step;
}

// ---- the knife ----

void PhysicsMovingPlatform::HandleKnifePlace(Knife* knife) {
    childKnife = knife;
}

void PhysicsMovingPlatform::HandleKnifeRemove(Knife*) {
    childKnife = nullptr;
    // Starts the grace time: until it runs out, a platform that moves only with a knife keeps its
    // direction at inner points. A leg under way is finished in either case.
    returnDelayTimer = returnDelay;
}

void PhysicsMovingPlatform::HandleCollision(CollisionInfo info) {
    if (!hitInertia || (!info.isStucked && applyHitInertionOnlyOnStuck)) return;
    engine::RigidBody* body = rigidbody.get();
    Knife* knife = info.knife.get();
    engine::RigidBody* knifeBody = knife ? knife->rigidbody.get() : nullptr;
    // A body without mass cannot weigh the knife against itself: no shove rather than NaN.
    if (!body || !knifeBody || !(body->mass() > 0.0f)) return;
    const Vector3 v(info.collisionVelocity.x, info.collisionVelocity.y, 0.0f);
    // The lighter the knife against the platform, the smaller the shove: masses 1 and 10, a speed
    // of 5 and a step of 0.02 s give a deltaMove of 0.01.
    const float k = knifeBody->mass() / body->mass();
    const float s = engine::Time::fixedDeltaTime;
    Vector3 deltaMove = v * (s * k);
    if (restrictInertiaMoveByPath) {
        // The part of the velocity along the way to the next point; none on the point itself.
        const Vector3 n = (WorldOf(nextPointPosition) - body->position()).normalized();
        // For a hit velocity of (3, 4) and a way along x, only the 3 counts. A hit against the way
        // gives a negative product and pushes the body backwards.
        deltaMove = n * (Vector3::Dot(n, v) * s * k);
    }
    // Ends the earlier shove but leaves its inertialMove in place; the new routine adds to that,
    // so the body does not jump.
    StopAllRoutines();
    StartRoutine(InertiaRoutine(deltaMove));
}

engine::Routine PhysicsMovingPlatform::InertiaRoutine(Vector3 deltaMove) {
    if (!(inertiaSpeed > 0.0f)) co_return;
    // deltaMove is one physics step's worth of the hit; it is spread as a velocity that fades
    // linearly to 0 over 1/inertiaSpeed seconds, integrated exactly over each frame, so the
    // shove reaches the same offset whatever the frame rate.
    const float step = engine::Time::fixedDeltaTime;
    // A deltaMove of 0.01 over a 0.02 s step is a velocity of 0.5. The area under the fade is 0.5,
    // so at inertiaSpeed 10 the shove adds 0.5 * 0.5 / 10 = 0.025 units.
    const Vector3 velocity = step > 0.0f ? deltaMove / step : Vector3::zero();
    auto area = [](float p) { return p - 0.5f * p * p; };  // of (1 - p) from 0 to p
    float p = 0.0f;
    while (p < 1.0f) {
        co_await engine::NextFrame();
        // The clamp makes the last slice end exactly at 1, so a long frame cannot add more than
        // the full area.
        const float next = std::clamp(p + engine::Time::deltaTime * inertiaSpeed, 0.0f, 1.0f);
        inertialMove += velocity * ((area(next) - area(p)) / inertiaSpeed);
        p = next;
    }
    // Includes what an interrupted shove left behind, so that is rolled back as well. The way back
    // takes another 1/inertiaSpeed seconds.
    const Vector3 start = inertialMove;
    p = 0.0f;
    while (p < 1.0f) {
        co_await engine::NextFrame();
        p = std::clamp(p + engine::Time::deltaTime * inertiaSpeed, 0.0f, 1.0f);
        inertialMove = start * (1.0f - std::clamp(CurveUtils::EaseInOutZeroOne(p), 0.0f, 1.0f));
    }
}

// ---- helpers ----

int PhysicsMovingPlatform::PointCount() const {
    return path ? static_cast<int>(path->LocalPoints().size()) : 0;
}

// Needs a path; an index outside it gives the path's origin. The z of a way point is dropped,
// which keeps the legs in the path's local xy plane.
Vector3 PhysicsMovingPlatform::LocalPoint(int index) const {
    const auto& points = path->LocalPoints();
    if (index < 0 || static_cast<size_t>(index) >= points.size()) return Vector3::zero();
    return {points[static_cast<size_t>(index)].x, points[static_cast<size_t>(index)].y, 0.0f};
}

Vector3 PhysicsMovingPlatform::WorldOf(Vector3 local) const {
    // Without a path the point passes through unchanged, so MoveToStartPoint can run before a path
    // is set.
    return path ? path->transform()->TransformPoint(local) : local;
}

void PhysicsMovingPlatform::Reflect(engine::TypeBuilder<PhysicsMovingPlatform>& t) {
    t.Base<ActivatableObject>()
        .Field("rigidbody", &PhysicsMovingPlatform::rigidbody)
        .Field("path", &PhysicsMovingPlatform::path)
        .Field("collisionObject", &PhysicsMovingPlatform::collisionObject)
        .Field("placeTransformNotificationReciever",
               &PhysicsMovingPlatform::placeTransformNotificationReciever)
        .Field("moveSpeed", &PhysicsMovingPlatform::moveSpeed)
        .Field("stopTime", &PhysicsMovingPlatform::stopTime)
        .Field("activateOnStart", &PhysicsMovingPlatform::activateOnStart)
        .Field("moveOnlyWithKnife", &PhysicsMovingPlatform::moveOnlyWithKnife)
        .Field("returnDelay", &PhysicsMovingPlatform::returnDelay)
        .Field("waitKnifeJumpOnEnd", &PhysicsMovingPlatform::waitKnifeJumpOnEnd)
        .Field("useMoveCurve", &PhysicsMovingPlatform::useMoveCurve)
        .Field("moveCurve", &PhysicsMovingPlatform::moveCurve)
        .Field("moveType", &PhysicsMovingPlatform::moveType)
        .Field("smoothStartEnd", &PhysicsMovingPlatform::smoothStartEnd)
        .Field("wavingAmplitude", &PhysicsMovingPlatform::wavingAmplitude)
        .Field("wavingFrequency", &PhysicsMovingPlatform::wavingFrequency)
        .Field("hitInertia", &PhysicsMovingPlatform::hitInertia)
        .Field("inertiaSpeed", &PhysicsMovingPlatform::inertiaSpeed)
        .Field("applyHitInertionOnlyOnStuck", &PhysicsMovingPlatform::applyHitInertionOnlyOnStuck)
        .Field("restrictInertiaMoveByPath", &PhysicsMovingPlatform::restrictInertiaMoveByPath);
}

REFLECT_TYPE(PhysicsMovingPlatform);
