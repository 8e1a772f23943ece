#pragma once
// The time step of interface animations: real (unscaled) time, so they run while the game is
// paused, and at most MAX_DELTA a frame, so a hitch does not skip them.
#include <algorithm>

#include "engine/runtime/Time.h"

struct UITime {
    static constexpr float MAX_DELTA = 0.05f;

    static float DeltaTime() { return std::min(engine::Time::unscaledDeltaTime, MAX_DELTA); }
    // Real seconds since start-up, for time stamps.
    static double Now() { return engine::Time::realtimeSinceStartup; }
};
