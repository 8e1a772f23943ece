#pragma once
// What every fuzz target shares: the engine in batch mode with a quiet console (the readers
// log every bad input, and that is expected), and the input as text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/runtime/Application.h"

namespace fuzz {

inline void Quiet() {
    engine::Application::isBatchMode = true;
    engine::Log::SetConsoleMinimumLevel(engine::LogLevel::Exception);
}

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
