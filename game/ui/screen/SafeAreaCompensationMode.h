#pragma once
#include <cstdint>

// How a compensator follows its fitter.
enum class SafeAreaCompensationMode : uint8_t {
    None = 0,
    Top = 1,     // grow the top edge by everything the fitter cut off
    Bottom = 2,  // grow by the fitter's bottom inset and shift by half of it
};
