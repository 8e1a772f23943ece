#pragma once
// What a revive restores.
#include <cstdint>

enum class ReviveMode : int32_t { FullHp = 0, HalfHp = 1 };
