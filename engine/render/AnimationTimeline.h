#pragma once
// Which marked times (animation events, sequence signals, particle bursts) one
// step of playback passes. Each step covers (from, to]: a step that ends exactly
// on a mark fires it, and the next step, which starts there, does not fire it
// again. The first step after a start also covers `from` itself.
#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

struct PlaybackStep {
    double from = 0;  // playback seconds, not wrapped: a looping clip counts on
    double to = 0;    // below `from` when playing backwards
    bool includeFrom = false;
};

// Calls fire(i) for every mark i (timeAt(i) ascending in i, within [0, length])
// that the step passes, in playback order. Looping repeats the marks every
// `length`; without looping, playback past the end passes nothing.
template <class TimeAt, class Fire>
void ForEachPassedTime(size_t count, TimeAt timeAt, double length, bool loop, PlaybackStep step, Fire fire) {
    if (count == 0) return;
    const bool forward = step.to >= step.from;
    auto passes = [&](double t) {
        if (t == step.from) return step.includeFrom;
        return forward ? (t > step.from && t <= step.to) : (t < step.from && t >= step.to);
    };
    auto visitCycle = [&](double base) {
        for (size_t n = 0; n < count; ++n) {
            size_t i = forward ? n : count - 1 - n;
            double mark = static_cast<double>(timeAt(i));
            if (mark < 0 || mark > length) continue;
            if (passes(base + mark)) fire(i);
        }
    };
    if (!loop || length <= 0) {
        visitCycle(0);
        return;
    }
    // A huge step over a tiny clip would fire without end; a few hundred cycles is plenty.
    constexpr double kMaxCycles = 256;
    double first = std::floor(std::min(step.from, step.to) / length);
    double last = std::floor(std::max(step.from, step.to) / length);
    if (last - first > kMaxCycles) {
        if (forward)
            first = last - kMaxCycles;
        else
            last = first + kMaxCycles;
    }
    if (forward) {
        for (double k = first; k <= last; ++k) visitCycle(k * length);
    } else {
        for (double k = last; k >= first; --k) visitCycle(k * length);
    }
}

}  // namespace engine
