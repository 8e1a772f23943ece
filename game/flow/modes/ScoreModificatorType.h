#pragma once
// The kinds of timed score bonus; the pop-ups show a bonus by its member name.
#include <cstdint>

enum class ScoreModificatorType : uint8_t {
    None = 0,
    MobMultiKill = 1,
    AnyStuck = 2,
    Flip = 3,
    DistanceHit = 4,
    ObstacleDestroy = 5,
    FastMobDamage = 6,
};

// The member name as written above ("None" for None).
const char* ToString(ScoreModificatorType type);
