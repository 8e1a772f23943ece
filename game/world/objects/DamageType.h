#pragma once
// The category of a damageable object; only the health-bar colour depends on it.
#include <cstdint>

enum class DamageType : uint8_t {
    None = 0,
    Mobs = 1,
    Obstacle = 2,
};
