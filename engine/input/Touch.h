#pragma once
// Touch: one finger on the screen during one frame. Positions are screen pixels,
// origin bottom-left, y up.
#include "engine/core/Vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    Vector2 deltaPosition;  // since the previous frame
    float deltaTime = 0.0f; // real seconds since the touch last changed
    int tapCount = 1;       // 2 for the second of two quick taps at the same place, ...
};

}  // namespace engine
