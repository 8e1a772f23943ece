/*
 * Builds two unit curves on first use and shares them from then on. The one-sided eases mix both
 * curves, with t itself as the weight.
 */
#include "game/core/CurveUtils.h"

#include "engine/core/Mathf.h"

const engine::AnimationCurve& CurveUtils::EASE_IN_OUT_ZERO_ONE() {
    static const engine::AnimationCurve curve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    return curve;
}

const engine::AnimationCurve& CurveUtils::LINEAR_ZERO_ONE() {
    static const engine::AnimationCurve curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    return curve;
}

float CurveUtils::EaseInOutZeroOne(float t) {
    return EASE_IN_OUT_ZERO_ONE().Evaluate(t);
}

float CurveUtils::EaseInZeroOne(float t) {
    // At t = 0.25 the line gives 0.25 and the ease 0.15625, so the mix is about 0.227.
    return engine::Mathf::Lerp(LINEAR_ZERO_ONE().Evaluate(t), EASE_IN_OUT_ZERO_ONE().Evaluate(t), t);
}

float CurveUtils::EaseOutZeroOne(float t) {
    // The same two values in reverse order give about 0.180 at t = 0.25.
    return engine::Mathf::Lerp(EASE_IN_OUT_ZERO_ONE().Evaluate(t), LINEAR_ZERO_ONE().Evaluate(t), t);
}
