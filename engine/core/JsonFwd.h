#pragma once
// The engine's JSON type, declared only: for headers that pass JSON values by reference.
// Code that reads or builds JSON includes engine/core/Json.h.
#include <nlohmann/json_fwd.hpp>

namespace engine {
using Json = nlohmann::ordered_json;
}
