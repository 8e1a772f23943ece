#pragma once
// The steps the tweens advance by each frame.
#include <algorithm>

#include "engine/runtime/Time.h"

namespace tween_time {

// This frame's real-time step, clamped to 0..maxLag so that a hitch does not skip a run.
inline float ClampedRealStep(float maxLag) {
    return std::clamp(engine::Time::unscaledDeltaTime, 0.0f, maxLag);
}

}  // namespace tween_time
