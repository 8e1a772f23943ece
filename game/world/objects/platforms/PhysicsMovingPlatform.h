#pragma once
// A rigid body driven along a way-point path: waits at every point, once, loop, ping-pong
// (gated by a stuck knife) or clamp, a sine waving offset and a short shove when the knife
// hits it. A stuck knife rides along as a child of the body.
#include "engine/core/AnimationCurve.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/runtime/Routine.h"
#include "game/world/objects/ActivatableObject.h"
#include "game/world/objects/CollisionInfo.h"
#include "game/world/objects/platforms/PathWrapMode.h"

namespace engine {
class RigidBody;
}
class Knife;
class WayPointPath;
class CollisionObject;
class PlaceTransformNotificationReciever;

class PhysicsMovingPlatform : public ActivatableObject {
public:
    // ---- editor data ----
    engine::Ref<engine::RigidBody> rigidbody;  // a direct child of this object
    engine::Ref<WayPointPath> path;            // at least 2 points
    engine::Ref<CollisionObject> collisionObject;
    engine::Ref<PlaceTransformNotificationReciever> placeTransformNotificationReciever;
    float moveSpeed = 0.0f;  // units per second
    float stopTime = 0.0f;   // seconds at every way point
    bool activateOnStart = true;
    bool moveOnlyWithKnife = true;  // ping-pong without a knife heads back to the first point
    float returnDelay = 0.0f;       // extra wait at the far end; grace time after a knife leaves
    bool waitKnifeJumpOnEnd = false;
    bool useMoveCurve = false;
    engine::AnimationCurve moveCurve;
    PathWrapMode moveType = PathWrapMode::Loop;
    bool smoothStartEnd = false;
    engine::Vector2 wavingAmplitude;
    engine::Vector2 wavingFrequency;  // radians per second
    bool hitInertia = true;
    float inertiaSpeed = 10.0f;  // per second
    bool applyHitInertionOnlyOnStuck = false;
    bool restrictInertiaMoveByPath = false;

    void Activate(engine::GameObject* activator) override;
    void Deactivate(engine::GameObject* deactivator) override;
    // Puts the body on the first way point.
    void MoveToStartPoint();

    void HandleCollision(CollisionInfo info);
    void HandleKnifePlace(Knife* knife);
    void HandleKnifeRemove(Knife* knife);
    // The shove of one hit and its roll-back, stepped on game time.
    engine::Routine InertiaRoutine(engine::Vector3 deltaMove);

    void Start() override;
    void FixedUpdate() override;

    // ---- state, read by tests and the level ----
    Knife* ChildKnife() const { return childKnife.get(); }
    int CurrentPathIndex() const { return currentPathIndex; }
    int PrevPathIndex() const { return prevPathIndex; }
    bool IsActive() const { return isActive; }
    engine::Vector3 InertialMove() const { return inertialMove; }
    engine::Vector3 MovePos() const { return movePos; }
    float StopTimer() const { return stopTimer; }

    static void Reflect(engine::TypeBuilder<PhysicsMovingPlatform>& t);

private:
    void InitMoveToNextPoint();
    float LegFraction(float progress) const;
    engine::Vector3 LocalPoint(int index) const;
    engine::Vector3 WorldOf(engine::Vector3 local) const;
    int PointCount() const;

    engine::Ref<Knife> childKnife;
    int currentPathIndex = 0;
    int prevPathIndex = 0;
    engine::Vector3 nextPointPosition;
    engine::Vector3 inertialMove;
    engine::Vector3 movePos;
    float rawMoveProgress = 0.0f;
    float stopTimer = 0.0f;
    float moveTime = 0.0f;
    bool isActive = false;
    bool pingPongBack = false;
    float returnDelayTimer = 0.0f;
    float wavingOffset = 0.0f;
    bool started = false;
};
