/*
 * Takes one off the remaining throws at each knife throw and runs the end reaction when the last
 * is used.
 */
#include "game/flow/modes/ThrowsCountModeComponent.h"

#include "game/core/DIContainer.h"

void ThrowsCountModeComponent::Awake() {
    SetValue(initValue);
}

void ThrowsCountModeComponent::OnEnable() {
    if (knifeController)
        SubscribeWhileEnabled(knifeController->KnifeThrowed, &ThrowsCountModeComponent::HandleKnifeThrow);
}

void ThrowsCountModeComponent::HandleKnifeThrow(Knife* /*knife*/, engine::Vector2 /*force*/,
                                                float /*torque*/) {
    // With initValue 2, the throws leave 1 and then 0, and the second runs OnCounterEnd; a third
    // stops here, so the reaction is not repeated.
    if (Value() <= 0) return;
    SetValue(Value() - 1);
    if (Value() == 0) OnCounterEnd.Invoke();
}

void ThrowsCountModeComponent::Reflect(engine::TypeBuilder<ThrowsCountModeComponent>& t) {
    t.Base<BaseModeComponent>()
        .Field("initValue", &ThrowsCountModeComponent::initValue)
        .Field("OnCounterEnd", &ThrowsCountModeComponent::OnCounterEnd)
        .Inject("knifeController", &ThrowsCountModeComponent::knifeController);
}

REFLECT_TYPE(ThrowsCountModeComponent);
