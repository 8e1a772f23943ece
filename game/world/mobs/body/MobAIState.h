#pragma once
// The states of the animated ground kinds.
#include <cstdint>

enum class MobAIState : uint8_t {
    None = 0,
    Move = 1,
    Attack = 2,  // declared for data; no kind enters it
    Damage = 3,
    Waiting = 4,
    MoveToTarget = 5,
    RunAway = 6,
};
