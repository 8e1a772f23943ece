#pragma once
// One JSON type for the whole engine: member order is kept as written.
#include <nlohmann/json.hpp>

#include "engine/core/JsonFwd.h"
