#include "game/flow/modes/StuckCountWinModeComponent.h"

#include "game/core/DIContainer.h"

void StuckCountWinModeComponent::Awake() {
}

void StuckCountWinModeComponent::OnEnable() {
    counter = 0;
    if (knifeController)
        knifeController->KnifeReactedToCollision.Subscribe(
            this, &StuckCountWinModeComponent::HandleKnifeCollisionReaction);
    Activate();
}

void StuckCountWinModeComponent::OnDisable() {
    if (knifeController)
        knifeController->KnifeReactedToCollision.Unsubscribe(
            this, &StuckCountWinModeComponent::HandleKnifeCollisionReaction);
}

void StuckCountWinModeComponent::HandleKnifeCollisionReaction(const CollisionInfo& info) {
    if (!info.isStucked) return;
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
