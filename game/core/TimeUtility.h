#pragma once
// Calendar seconds for timed offers and gachas, and "mm:ss" / "hh:mm:ss" texts.
#include <string>

class TimeUtility {
public:
    static constexpr const char* MINUTES_TIME_FORMAT = "{0:D2}:{1:D2}";
    static constexpr const char* HOURS_TIME_FORMAT = "{0:D2}:{1:D2}:{2:D2}";

    // Now (UTC) in seconds, with fraction, since 0001-01-01 00:00:00 UTC.
    static double CurrentTimeInSeconds();
    static double SpanSeconds(double startTimeInSeconds);
    // Days are dropped: 25 hours show as 01:00:00.
    static std::string FormatSeconds(double seconds);
};
