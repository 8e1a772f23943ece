#pragma once
// The time step of interface animations: real (unscaled) time, so they run while the game is
// paused, and at most MAX_DELTA a frame, so a hitch does not skip them.
#include "engine/runtime/Time.h"
#include "game/ui/tweens/TweenTime.h"

struct UITime {
    static constexpr float MAX_DELTA = 0.05f;

    static float DeltaTime() { return tween_time::ClampedRealStep(MAX_DELTA); }
    // Real seconds since start-up, for time stamps.
    static double Now() { return engine::Time::realtimeSinceStartup; }
};
