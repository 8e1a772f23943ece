#pragma once
// The status member of a cloud-save reply.
#include <cstdint>

enum class CloudSaveStatus : int32_t {
    None = -1,  // no reply yet
    Registered = 0,
    Loaded = 1,
    Saved = 2,
    UnknowUser = 3,
    Resolved = 4,
    Error = 5,
};
