/*
 * Counts the knife's sticks since the last enabling, reporting progress up to countToWin and then
 * the win.
 */
#include "game/flow/modes/StuckCountWinModeComponent.h"

void StuckCountWinModeComponent::OnEnable() {
    // Reset before Activate, so that listeners of Activated read a count of 0.
    counter = 0;
    if (knifeController)
        SubscribeWhileEnabled(knifeController->KnifeReactedToCollision,
                              &StuckCountWinModeComponent::HandleKnifeCollisionReaction);
    Activate();
}

void StuckCountWinModeComponent::HandleKnifeCollisionReaction(const CollisionInfo& info) {
    if (!info.isStucked) return;
    // With countToWin 2, two sticks report 1 and 2; with 0, the first stick wins without a
    // progress report.
    if (counter < countToWin) {
        ++counter;
        OnProgressChange(counter);
    }
    // Reported again on later sticks; the level ignores a win once it has ended.
    if (counter >= countToWin) OnConditionSatisfied();
}

void StuckCountWinModeComponent::Reflect(engine::TypeBuilder<StuckCountWinModeComponent>& t) {
    t.Base<TasksWinModeComponent>()
        .Field("countToWin", &StuckCountWinModeComponent::countToWin)
        .Inject("knifeController", &StuckCountWinModeComponent::knifeController);
}

REFLECT_TYPE(StuckCountWinModeComponent);
