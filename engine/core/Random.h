#pragma once
// Random numbers for gameplay: a global seedable stream (Random) and instances with their own
// stream (RandomGenerator). The generator is xoshiro128** and every value is derived from its
// 32-bit outputs with integer and IEEE arithmetic only, so a seed gives the same sequence on every
// machine and library version.
#include <array>
#include <cstdint>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

// The whole state of a stream; save it to replay the same values later.
struct RandomState {
    std::array<uint32_t, 4> words{};
    friend bool operator==(const RandomState&, const RandomState&) = default;
};

class RandomGenerator {
public:
    RandomGenerator();  // seeded from the operating system's entropy
    explicit RandomGenerator(uint32_t seed);

    void InitState(uint32_t seed);
    RandomState state() const { return state_; }
    void SetState(const RandomState& state);

    // A value in [min, max): max is never returned; min == max gives min.
    // With max < min the range is taken from the other side: a value in [max + 1, min].
    int Range(int min, int max);
    // A value in [min, max], both ends included (either order).
    float Range(float min, float max);
    float value();               // in [0, 1], both ends included
    Vector2 insideUnitCircle();  // uniform in the disc of radius 1
    Vector3 insideUnitSphere();  // uniform in the ball of radius 1
    Vector3 onUnitSphere();      // uniform on the sphere; magnitude 1
    uint32_t NextUInt();         // the raw 32-bit output

private:
    uint32_t Below(uint32_t bound);  // uniform in [0, bound), bound > 0
    float SignedUnit();              // in [-1, 1]

    RandomState state_;
};

// The global stream used by game code. Seeded from entropy at start-up; tests and replays call
// InitState. Main thread only.
struct Random {
    static void InitState(uint32_t seed) { generator().InitState(seed); }
    static RandomState state() { return generator().state(); }
    static void SetState(const RandomState& state) { generator().SetState(state); }

    static int Range(int min, int max) { return generator().Range(min, max); }
    static float Range(float min, float max) { return generator().Range(min, max); }
    static float value() { return generator().value(); }
    static Vector2 insideUnitCircle() { return generator().insideUnitCircle(); }
    static Vector3 insideUnitSphere() { return generator().insideUnitSphere(); }
    static Vector3 onUnitSphere() { return generator().onUnitSphere(); }

    static RandomGenerator& generator();
};

}  // namespace engine
