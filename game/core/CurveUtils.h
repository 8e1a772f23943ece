#pragma once
// The shared ease curves of tweens and moving objects.
#include "engine/core/AnimationCurve.h"

class CurveUtils {
public:
    // From (0, 0) to (1, 1) with flat ends: 3t^2 - 2t^3 on [0, 1].
    static const engine::AnimationCurve& EASE_IN_OUT_ZERO_ONE();
    // The straight line from (0, 0) to (1, 1).
    static const engine::AnimationCurve& LINEAR_ZERO_ONE();

    static float EaseInOutZeroOne(float t);
    // Blends from the straight line to the ease curve as t goes from 0 to 1.
    static float EaseInZeroOne(float t);
    // Blends from the ease curve to the straight line as t goes from 0 to 1.
    static float EaseOutZeroOne(float t);
};
