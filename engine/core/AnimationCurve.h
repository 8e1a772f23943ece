#pragma once
// AnimationCurve: a value over time through keyframes, cubic Hermite between them.
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace engine {

// Tangents are slopes (value per second). An infinite tangent makes a step: the segment
// holds the left key's value until the next key.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time, float value) : time(time), value(value) {}
    constexpr Keyframe(float time, float value, float inTangent, float outTangent)
        : time(time), value(value), inTangent(inTangent), outTangent(outTangent) {}
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are sorted by time.
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
    // Flat at both ends, smooth in between.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    // Holds the first/last value outside the keys (a NaN time gives the first); an empty curve
    // gives 0. Allocates nothing.
    float Evaluate(float time) const;

    // Inserts in time order and returns the index, or -1 when a key already has that time.
    int AddKey(const Keyframe& key);
    // With tangents set to the slope between the new key's neighbours.
    int AddKey(float time, float value);
    // Replaces key index (re-sorted by time); returns its new index, or -1 when index is out of
    // range or another key has that time.
    int MoveKey(int index, const Keyframe& key);
    void RemoveKey(int index);
    void ClearKeys() { keys_.clear(); }
    void SetKeys(std::vector<Keyframe> keys);

    const std::vector<Keyframe>& keys() const { return keys_; }
    // The number of keys.
    int length() const { return static_cast<int>(keys_.size()); }
    const Keyframe& operator[](int index) const { return keys_[static_cast<std::size_t>(index)]; }
    // Time of the first / last key, 0 when empty.
    float FirstKeyTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
    float LastKeyTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
