#pragma once
// Won when every target is dead. Empty entries count as done and never hold the win back.
#include <vector>

#include "engine/core/Object.h"
#include "engine/runtime/Routine.h"
#include "game/flow/modes/TasksWinModeComponent.h"
#include "game/world/damage/DamagableObject.h"

class KillTargetsWinModeComponent : public TasksWinModeComponent {
public:
    std::vector<engine::Ref<DamagableObject>> targets;

    // Empty entries included.
    int TasksCount() const override { return static_cast<int>(targets.size()); }

    // Switches the targets on, listens to their deaths and raises Activated.
    void OnEnable() override;

    static void Reflect(engine::TypeBuilder<KillTargetsWinModeComponent>& t);

private:
    void HandleTargetDied(DamagableObject* target);
    int CompletedTasks() const;
    bool AnyTargetAlive() const;
    // A frame's grace: a target revived or healed meanwhile keeps the level going.
    engine::Routine CheckWinNextFrame();
};
