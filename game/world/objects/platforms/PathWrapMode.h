#pragma once
// How a path mover goes on at the end of its path: the engine's animation wrap-mode values.
#include <cstdint>

enum class PathWrapMode : int32_t {
    Default = 0,  // as loop
    Once = 1,
    Loop = 2,
    PingPong = 4,
    ClampForever = 8,
};

// A leg's duration: a leg of no length or a mover without speed completes at once.
inline float PathLegTime(float length, float speed) {
    if (!(length > 0.0f) || !(speed > 0.0f)) return 0.0f;
    return length / speed;
}
