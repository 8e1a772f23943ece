#pragma once
// Walks its body along a way-point path, back and forth: 0, 1, 2, 3, 2, 1, 0, 1, ... The next
// point is asked for once the body reports its move completed.
#include "engine/core/Object.h"
#include "game/world/mobs/ai/MobMoveAIModuleBase.h"

class WayPointPath;

class MobPathMoverAIModule : public MobMoveAIModuleBase {
public:
    static constexpr const char* NO_PATH_WARNING =
        "MobPathMover have no Path component! This component will be disabled now.";
    static constexpr const char* SHORT_PATH_WARNING =
        "MobPathMover path has fewer than 2 points! This component will be disabled now.";

    engine::Ref<WayPointPath> path;

    int CurrentPointIndex() const { return currentPointIndex; }

    // Without a path, or with fewer than two points to walk between, logs and switches off.
    void Init(BaseMob* mob) override;
    void UpdateAI() override;
    void MoveToNextPoint();
    // Turns the walker back towards the point it came from.
    void ChangeDirection();

    static void Reflect(engine::TypeBuilder<MobPathMoverAIModule>& t);

private:
    void MoveToCurrentPoint();

    int currentPointIndex = 0;
    int indexIncrimenter = 1;
};
