#pragma once
#include <cstdint>

// The location of a level set; the music picks its area from it.
enum class LevelLocationType : uint8_t {
    Jungle = 0,
    Mines = 1,
    Tutorial = 2,
};
