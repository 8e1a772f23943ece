#pragma once
// Moves a plain transform along a way-point path, once per frame on game time: waits at every
// point, once, loop or clamp. Ping-pong is not supported and holds the mover where it is.
#include "engine/core/AnimationCurve.h"
#include "engine/core/Vector3.h"
#include "game/world/objects/ActivatableObject.h"
#include "game/world/objects/platforms/PathWrapMode.h"

namespace engine {
class Transform;
}
class WayPointPath;

class PathMover : public ActivatableObject {
public:
    engine::Ref<engine::Transform> moveTransform;  // a direct child of this object
    engine::Ref<WayPointPath> path;
    float moveSpeed = 0.0f;
    float stopTime = 0.0f;
    bool activateOnStart = true;
    bool useMoveCurve = false;
    PathWrapMode moveType = PathWrapMode::Loop;
    engine::AnimationCurve moveCurve;

    void Activate(engine::GameObject* activator) override;
    void Deactivate(engine::GameObject* deactivator) override;
    // Puts the moved transform on the first way point.
    void MoveToStartPoint();

    void Start() override;
    void Update() override;

    int CurrentPathIndex() const { return currentPathIndex; }
    bool IsActive() const { return isActive; }

    static void Reflect(engine::TypeBuilder<PathMover>& t);

private:
    void InitMoveToNextPoint();
    engine::Vector3 LocalPoint(int index) const;

    int currentPathIndex = 0;
    engine::Vector3 prevPointPosition;
    engine::Vector3 nextPointPosition;
    engine::Vector3 movePos;
    float rawMoveProgress = 0.0f;
    float stopTimer = 0.0f;
    float moveTime = 0.0f;
    bool isActive = false;
    bool started = false;
};
