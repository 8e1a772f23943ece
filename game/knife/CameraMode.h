#pragma once
// Which virtual camera the level shows.
#include <cstdint>

enum class CameraMode : uint8_t {
    Default = 0,
    Death = 1,  // after the player loses
};
