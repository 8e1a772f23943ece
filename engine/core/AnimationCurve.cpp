/*
 * Evaluates a curve through keyframes with one cubic Hermite segment between neighbours, holding
 * the end values outside the key range. The keys stay sorted by time, by SetKeys sorting and
 * AddKey inserting in place, and the binary searches depend on it. AddKey refuses a time already
 * taken, while SetKeys keeps keys with equal times.
 */
#include "engine/core/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

bool EarlierKey(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

// Cubic Hermite on one segment; s in [0, 1], tangents already scaled by the segment's duration.
float Hermite(float v0, float m0, float v1, float m1, float s) {
    // The result is v0 at s = 0 and v1 at s = 1; halfway it is the mean of both plus (m0 - m1) /
    // 8.
    float s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * v0 + (s3 - 2 * s2 + s) * m0 + (-2 * s3 + 3 * s2) * v1 + (s3 - s2) * m1;
}

// The two keys must differ in time.
float Slope(const Keyframe& a, const Keyframe& b) {
    return (b.value - a.value) / (b.time - a.time);
}

}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys)
    : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    SetKeys(std::move(keys));
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // One key avoids dividing by a zero time span.
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    // With both tangents facing the segment equal to its slope, the cubic becomes a straight line.
    return AnimationCurve(
        {Keyframe(timeStart, valueStart, 0.0f, slope), Keyframe(timeEnd, valueEnd, slope, 0.0f)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return Linear(timeStart, value, timeEnd, value);
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    return AnimationCurve({Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (!(time > keys_.front().time)) return keys_.front().value;  // NaN lands here too
    if (time >= keys_.back().time) return keys_.back().value;
    // The first key after time; the one before it starts the segment (so the segment has a length).
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    // The range checks above ensure that next is neither the first key nor the end. With keys at
    // 0, 1, 1 and 2, time 1 starts from the second key at 1, so the curve jumps there.
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    float duration = b.time - a.time;
    // Tangents are per unit of time: a slope of 2 over a segment 3 long becomes 6.
    float m0 = a.outTangent * duration, m1 = b.inTangent * duration;
    // An infinite tangent makes a step: the value holds until the next key.
    if (!std::isfinite(m0) || !std::isfinite(m1)) return a.value;
    return Hermite(a.value, m0, b.value, m1, (time - a.time) / duration);
}

int AnimationCurve::AddKey(const Keyframe& key) {
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key, EarlierKey);
    if (at != keys_.end() && at->time == key.time) return -1;
    auto inserted = keys_.insert(at, key);  // may reallocate: take begin() only afterwards
    return static_cast<int>(inserted - keys_.begin());
}

int AnimationCurve::AddKey(float time, float value) {
    int index = AddKey(Keyframe(time, value));
    if (index < 0 || keys_.size() < 2) return index;
    size_t i = static_cast<size_t>(index);
    // A key at either end uses itself as the missing neighbour. Adding (1, 3) between (0, 0) and
    // (2, 4) gives slope 2; the neighbours' tangents stay unchanged.
    const Keyframe& before = keys_[i == 0 ? 0 : i - 1];
    const Keyframe& after = keys_[i + 1 == keys_.size() ? i : i + 1];
    float slope = Slope(before, after);
    keys_[i].inTangent = keys_[i].outTangent = slope;
    return index;
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= length()) return -1;
    Keyframe old = keys_[static_cast<size_t>(index)];
    // Removed first, so the key does not clash with its own time when only its value changes. The
    // returned index may differ from the old one.
    RemoveKey(index);
    int moved = AddKey(key);
    if (moved < 0) AddKey(old);
    return moved;
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= length()) return;
    keys_.erase(keys_.begin() + index);
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    keys_ = std::move(keys);
    // Stable, so keys with equal times keep their given order, which decides the value on each
    // side of a jump.
    std::stable_sort(keys_.begin(), keys_.end(), EarlierKey);
}

}  // namespace engine
