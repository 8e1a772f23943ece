/*
 * Turns the UTC clock's ticks into seconds, and splits a number of seconds into digits for
 * display.
 */
#include "game/core/TimeUtility.h"

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/Format.h"

double TimeUtility::CurrentTimeInSeconds() {
    // The cast comes before the division, which keeps the fraction of a second.
    return static_cast<double>(engine::Clock::UtcNow().ticks()) / engine::TimeSpan::kTicksPerSecond;
}

double TimeUtility::SpanSeconds(double startTimeInSeconds) {
    return CurrentTimeInSeconds() - startTimeInSeconds;
}

std::string TimeUtility::FormatSeconds(double seconds) {
    // Components of a time span: truncated toward zero, as the span's own fields are.
    int64_t ticks = engine::TimeSpan::FromSeconds(seconds).ticks();
    // For 3725 seconds this gives 1 hour, 62 % 60 = 2 minutes and 3725 % 60 = 5 seconds: 01:02:05.
    int hours = static_cast<int>(ticks / engine::TimeSpan::kTicksPerHour % 24);
    int minutes = static_cast<int>(ticks / engine::TimeSpan::kTicksPerMinute % 60);
    int secs = static_cast<int>(ticks / engine::TimeSpan::kTicksPerSecond % 60);
    // Exactly 24 hours also leaves 0 here and shows as 00:00.
    if (hours <= 0) return engine::Format(MINUTES_TIME_FORMAT, minutes, secs);
    return engine::Format(HOURS_TIME_FORMAT, hours, minutes, secs);
}
