#pragma once
// Won after a number of sticks, counted from the moment the condition was last switched on.
#include "engine/core/Object.h"
#include "game/flow/modes/TasksWinModeComponent.h"
#include "game/knife/KnifeController.h"

class StuckCountWinModeComponent : public TasksWinModeComponent {
public:
    int countToWin = 0;
    engine::Ref<KnifeController> knifeController;  // injected

    int TasksCount() const override { return countToWin; }
    int Counter() const { return counter; }

    // Starts counting from 0 and raises Activated.
    void OnEnable() override;

    static void Reflect(engine::TypeBuilder<StuckCountWinModeComponent>& t);

private:
    void HandleKnifeCollisionReaction(const CollisionInfo& info);

    int counter = 0;  // never above countToWin
};
