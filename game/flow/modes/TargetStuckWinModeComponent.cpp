/*
 * Reports the win when the knife sticks with its contact point inside one of the finish areas
 * gathered from this object's hierarchy.
 */
#include "game/flow/modes/TargetStuckWinModeComponent.h"

#include "game/core/DIContainer.h"

void TargetStuckWinModeComponent::Awake() {
    CollectFinishAreas();
}

void TargetStuckWinModeComponent::OnEnable() {
    if (knifeController)
        SubscribeWhileEnabled(knifeController->KnifeReactedToCollision,
                              &TargetStuckWinModeComponent::HandleKnifeCollisionReaction);
}

void TargetStuckWinModeComponent::OnInit() {
    CollectFinishAreas();
}

void TargetStuckWinModeComponent::CollectFinishAreas() {
    const std::vector<FinishArea*> found = GetComponentsInChildren<FinishArea>();
    // Replaces the whole list, so collecting in Awake and again in OnInit leaves no duplicates.
    finishAreas.assign(found.begin(), found.end());
}

void TargetStuckWinModeComponent::HandleKnifeCollisionReaction(const CollisionInfo& info) {
    // Bounces do not count, and without finish areas this condition cannot be met.
    if (!info.isStucked || finishAreas.empty()) return;
    if (IsInFinishArea(info.contact.point)) OnConditionSatisfied();
}

bool TargetStuckWinModeComponent::IsInFinishArea(engine::Vector2 point) const {
    // One matching area is enough; references that no longer resolve are skipped, as the list is
    // only refreshed by collecting again.
    for (const auto& area : finishAreas)
        if (area && area->Contains(point)) return true;
    return false;
}

void TargetStuckWinModeComponent::Reflect(engine::TypeBuilder<TargetStuckWinModeComponent>& t) {
    t.Base<AbstractModeWinConditionComponent>().Inject("knifeController",
                                                       &TargetStuckWinModeComponent::knifeController);
}

REFLECT_TYPE(TargetStuckWinModeComponent);
