#pragma once
// A body that slides along a way-point path to the path point nearest its move position. The
// rigid body is a separate object that slides; the mob's own object stays where it is.
#include "engine/core/Object.h"
#include "game/world/mobs/body/MovingMob.h"

class WayPointPath;
namespace engine {
class GameObject;
}

class PathMovingMob : public MovingMob {
public:
    engine::Ref<WayPointPath> path;  // its points are taken in this object's local space
    engine::Ref<engine::GameObject> platformObject;

    float CurrentPos() const { return currentPos; }
    float TargetPos() const { return targetPos; }

    void MoveTo(engine::Vector3 position) override;
    void MoveCycle(float deltaTime) override;
    // Frees the knives and returns the parts at once, then removes the platform after
    // deathTime; the mob's own object stays active.
    engine::Routine DieRoutine() override;

    static void Reflect(engine::TypeBuilder<PathMovingMob>& t);

protected:
    // The sliding body, not the object that stays.
    engine::Vector3 BodyPosition() const override;

private:
    float currentPos = 0.0f;
    float targetPos = 0.0f;
};
