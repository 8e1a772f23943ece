#pragma once
#include <cstdint>

// Where a save goes besides the device.
enum class SaveType : uint8_t {
    Local = 0,         // the device only
    Cloud = 1,         // also with the cloud "save" request
    CloudResolve = 2,  // also with the cloud "resolve" request
};
