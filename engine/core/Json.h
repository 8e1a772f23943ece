#pragma once
// One JSON type for the whole engine: member order is kept as written.
#include <nlohmann/json.hpp>

namespace engine {
using Json = nlohmann::ordered_json;
}
