/*
 * Implements the longer scalar helpers. The angle functions share DeltaAngle, which rests on
 * Repeat, so wrapping is decided in one place; PingPong folds the same wrapped value.
 */
#include "engine/core/Mathf.h"

namespace engine {

float Mathf::InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}

float Mathf::InverseLerpUnclamped(float a, float b, float value) {
    return a != b ? (value - a) / (b - a) : 0.0f;
}

// The result is not wrapped: from 350 to 10 at 0.5 the delta is 20, giving 360.
float Mathf::LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    // Snaps when the step would reach the target, so repeated calls settle on it exactly.
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // current + delta is the target's equivalent on the short way round; the raw target could send
    // the step the long way.
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // From 10 to 350, Repeat gives 340, which becomes -20.
    return delta > 180.0f ? delta - 360.0f : delta;
}

float Mathf::Repeat(float t, float length) {
    float r = t - std::floor(t / length) * length;
    // A tiny negative t rounds up to exactly length; the contract is a half-open range.
    if (r >= length) return 0.0f;
    return r < 0.0f ? 0.0f : r;
}

float Mathf::PingPong(float t, float length) {
    float r = Repeat(t, length * 2.0f);
    // With t 5 and length 3, r is 5 and the result is 3 - 2 = 1.
    return length - Abs(r - length);
}

bool Mathf::Approximately(float a, float b) {
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = t * t * (3.0f - 2.0f * t);
    return from + (to - from) * t;
}

// Critically damped spring, integrated with the usual rational approximation of exp(-omega*dt)
// (Game Programming Gems 4, 1.10).
float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // The floor keeps omega finite for a zero smoothTime.
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float maxChange = maxSpeed * smoothTime;
    // A far target is treated as at most maxSpeed * smoothTime away, which limits the pull of the
    // spring.
    float change = Clamp(current - target, -maxChange, maxChange);
    float goal = current - change;
    float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = goal + (change + temp) * decay;
    // Never overshoot the real target.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        currentVelocity = 0.0f;
    }
    return output;
}

float Mathf::Round(float f) {
    // nearbyint rounds halves to even under the default rounding mode.
    return std::nearbyint(f);
}

int Mathf::NextPowerOfTwo(int value) {
    if (value <= 1) return 1;
    // Subtracting 1 keeps exact powers: 8 becomes 7 and returns to 8. The shifts fill every bit
    // below the highest, so 5 goes 4, 7, then 8.
    unsigned v = static_cast<unsigned>(value - 1);
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return static_cast<int>(v + 1);
}

}  // namespace engine
