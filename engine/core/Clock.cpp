/*
 * Supplies the current UTC time from a replaceable source, falling back to the system clock when
 * none is set. The second counts all go through UtcNow, so a replaced source shifts them together.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <mutex>

namespace engine {
namespace {

constexpr int64_t kYear2020Ticks = 637'134'336'000'000'000;  // 2020-01-01T00:00:00Z

struct ClockSource {
    std::mutex mutex;
    std::function<DateTime()> source;
};

// The local static is built on first use, with thread-safe initialization, so it is ready even for
// callers that run during static initialization.
ClockSource& Source() {
    static ClockSource state;
    return state;
}

// Integer division truncates toward zero, so a negative remainder takes one more off: -1 tick
// gives -1 second, not 0.
int64_t FloorSeconds(int64_t ticks) {
    return ticks / TimeSpan::kTicksPerSecond - (ticks % TimeSpan::kTicksPerSecond < 0 ? 1 : 0);
}

}  // namespace

DateTime Clock::SystemUtcNow() {
    // The system clock counts from 1970-01-01 UTC (guaranteed since C++20).
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
    const auto ticks = std::chrono::duration_cast<Ticks>(sinceEpoch);
    return DateTime::FromTicks(DateTime::kUnixEpochTicks + ticks.count());
}

DateTime Clock::UtcNow() {
    std::function<DateTime()> source;
    {
        std::lock_guard lock(Source().mutex);
        source = Source().source;
    }
    return source ? source() : SystemUtcNow();  // called outside the lock: a source may read the clock too
}

int64_t Clock::SecondsSince0001() {
    return FloorSeconds(UtcNow().ticks());
}
int64_t Clock::SecondsSince2020() {
    return FloorSeconds(UtcNow().ticks() - kYear2020Ticks);
}
double Clock::TotalSecondsSince0001() {
    return TimeSpan::FromTicks(UtcNow().ticks()).totalSeconds();
}
double Clock::TotalSecondsSince2020() {
    return TimeSpan::FromTicks(UtcNow().ticks() - kYear2020Ticks).totalSeconds();
}

void Clock::SetSource(std::function<DateTime()> source) {
    std::lock_guard lock(Source().mutex);
    Source().source = std::move(source);
}

// A null function is empty, which makes UtcNow use the system clock again.
void Clock::ResetSource() {
    SetSource(nullptr);
}

}  // namespace engine
