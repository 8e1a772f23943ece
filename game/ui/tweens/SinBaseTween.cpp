/*
 * Moves a progress back and forth between 0 and 1 and hands its eased value to UpdateValue.
 */
#include "game/ui/tweens/SinBaseTween.h"

#include "engine/runtime/Time.h"
#include "game/core/CurveUtils.h"

void SinBaseTween::PlayInternal() {
    animationProgress = 0.0f;
    currentAnimSpeed = speed;
    UpdateValue(0.0f);
}

void SinBaseTween::Update() {
    if (!IsPlaying()) return;
    UpdateValue(CurveUtils::EaseInOutZeroOne(animationProgress));
    animationProgress += engine::Time::deltaTime * currentAnimSpeed;
    if (animationProgress > 1.0f || animationProgress < 0.0f) {
        // Clamped before turning: 1.03 becomes 1. Left outside, a shorter next step could stay
        // beyond the end and flip the direction again.
        animationProgress = animationProgress > 1.0f ? 1.0f : 0.0f;
        currentAnimSpeed = -currentAnimSpeed;
    }
}

void SinBaseTween::Reflect(engine::TypeBuilder<SinBaseTween>& t) {
    t.Base<TransformTweenBase>().Field("speed", &SinBaseTween::speed);
}

REFLECT_TYPE(SinBaseTween);
