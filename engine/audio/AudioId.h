#pragma once
// The middleware's id of a named object: 32-bit FNV-1 (multiply, then xor) of the
// lower-cased ASCII name.
#include <cstdint>
#include <string_view>

namespace engine {

constexpr uint32_t AudioIdFromName(std::string_view name) {
    uint32_t hash = 0x811C9DC5u;
    for (char c : name) {
        const auto byte = static_cast<uint8_t>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        hash = hash * 0x01000193u;
        hash ^= byte;
    }
    return hash;
}

}  // namespace engine
