/*
 * Switches the targets on when enabled and then answers each death in two steps: progress is
 * reported at once, the win is checked a frame later from a fresh look at the targets.
 */
#include "game/flow/modes/KillTargetsWinModeComponent.h"

#include "engine/runtime/GameObject.h"

void KillTargetsWinModeComponent::OnEnable() {
    for (const auto& target : targets) {
        if (!target) continue;
        target->gameObject()->SetActive(true);
        SubscribeWhileEnabled(target->Died, &KillTargetsWinModeComponent::HandleTargetDied);
    }
    Activate();
}

void KillTargetsWinModeComponent::HandleTargetDied(DamagableObject* /*target*/) {
    OnProgressChange(CompletedTasks());
    // Each death starts its own check, so two in one frame can both report the win.
    StartRoutine(CheckWinNextFrame());
}

int KillTargetsWinModeComponent::CompletedTasks() const {
    int done = 0;
    // With three entries, of which one is empty and one is dead, the result is 2.
    for (const auto& target : targets)
        if (!target || !target->IsAlive()) ++done;
    return done;
}

bool KillTargetsWinModeComponent::AnyTargetAlive() const {
    for (const auto& target : targets)
        if (target && target->IsAlive()) return true;
    return false;
}

engine::Routine KillTargetsWinModeComponent::CheckWinNextFrame() {
    co_await engine::NextFrame{};
    if (!AnyTargetAlive()) OnConditionSatisfied();
}

void KillTargetsWinModeComponent::Reflect(engine::TypeBuilder<KillTargetsWinModeComponent>& t) {
    t.Base<TasksWinModeComponent>().Field("targets", &KillTargetsWinModeComponent::targets);
}

REFLECT_TYPE(KillTargetsWinModeComponent);
