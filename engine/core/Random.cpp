#include "engine/core/Random.h"

#include <cmath>
#include <random>

namespace engine {
namespace {

uint32_t RotateLeft(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

// SplitMix64 spreads a small seed over the whole state, so nearby seeds give unrelated streams.
uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

RandomGenerator::RandomGenerator() : RandomGenerator(std::random_device{}()) {}

RandomGenerator::RandomGenerator(uint32_t seed) {
    InitState(seed);
}

void RandomGenerator::InitState(uint32_t seed) {
    uint64_t x = seed;
    uint64_t a = SplitMix64(x), b = SplitMix64(x);
    state_.words = {static_cast<uint32_t>(a), static_cast<uint32_t>(a >> 32), static_cast<uint32_t>(b),
                    static_cast<uint32_t>(b >> 32)};
    if (state_ == RandomState{}) state_.words[0] = 1;  // all zeros would stay zero for ever
}

void RandomGenerator::SetState(const RandomState& state) {
    state_ = state;
    if (state_ == RandomState{}) state_.words[0] = 1;
}

uint32_t RandomGenerator::NextUInt() {
    auto& s = state_.words;
    const uint32_t result = RotateLeft(s[1] * 5, 7) * 9;
    const uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = RotateLeft(s[3], 11);
    return result;
}

// Lemire's multiply-and-reject: unbiased without a division in the common case.
uint32_t RandomGenerator::Below(uint32_t bound) {
    uint64_t m = uint64_t{NextUInt()} * bound;
    auto low = static_cast<uint32_t>(m);
    if (low < bound) {
        const uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            m = uint64_t{NextUInt()} * bound;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<uint32_t>(m >> 32);
}

int RandomGenerator::Range(int min, int max) {
    // Unsigned arithmetic: the width of [INT_MIN, INT_MAX) does not fit in an int.
    const auto umin = static_cast<uint32_t>(min), umax = static_cast<uint32_t>(max);
    if (min == max) return min;
    if (min < max) return static_cast<int>(umin + Below(umax - umin));
    return static_cast<int>(umax + 1u + Below(umin - umax));
}

float RandomGenerator::value() {
    // 24 random bits over 2^24 - 1 steps: 0 and 1 are both reachable and every step is exact.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float RandomGenerator::Range(float min, float max) {
    const float t = value();
    const float result = min * (1.0f - t) + max * t;  // exactly min at 0 and max at 1
    const float lo = std::fmin(min, max), hi = std::fmax(min, max);
    return std::fmin(std::fmax(result, lo), hi);  // rounding must not step outside the range
}

float RandomGenerator::SignedUnit() {
    return value() * 2.0f - 1.0f;
}

// Rejection from the enclosing square: uniform, and free of sin/cos whose results vary by platform.
Vector2 RandomGenerator::insideUnitCircle() {
    for (;;) {
        Vector2 p(SignedUnit(), SignedUnit());
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

Vector3 RandomGenerator::insideUnitSphere() {
    for (;;) {
        Vector3 p(SignedUnit(), SignedUnit(), SignedUnit());
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
}

Vector3 RandomGenerator::onUnitSphere() {
    for (;;) {
        Vector3 p = insideUnitSphere();
        const float squared = p.x * p.x + p.y * p.y + p.z * p.z;
        if (squared < 1e-6f) continue;  // too close to the centre for a precise direction
        const float length = std::sqrt(squared);
        return Vector3(p.x / length, p.y / length, p.z / length);
    }
}

RandomGenerator& Random::generator() {
    static RandomGenerator generator;
    return generator;
}

}  // namespace engine
