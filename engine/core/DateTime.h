#pragma once
// Calendar time in UTC, counted as in C#: ticks of 100 ns since 0001-01-01 00:00:00 (proleptic
// Gregorian calendar). Saves, daily rewards and analytics keep instants as DateTime or its ticks.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A signed length of time in ticks of 100 ns.
class TimeSpan {
public:
    static constexpr int64_t kTicksPerMillisecond = 10'000;
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;

    constexpr TimeSpan() = default;
    static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }
    // Rounded to the nearest tick.
    static TimeSpan FromMilliseconds(double milliseconds);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromDays(double days);

    constexpr int64_t ticks() const { return ticks_; }
    double totalMilliseconds() const { return static_cast<double>(ticks_) / kTicksPerMillisecond; }
    double totalSeconds() const { return static_cast<double>(ticks_) / kTicksPerSecond; }
    double totalMinutes() const { return static_cast<double>(ticks_) / kTicksPerMinute; }
    double totalHours() const { return static_cast<double>(ticks_) / kTicksPerHour; }
    double totalDays() const { return static_cast<double>(ticks_) / kTicksPerDay; }

    constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(ticks_ + other.ticks_); }
    constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(ticks_ - other.ticks_); }
    constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
    int64_t ticks_ = 0;
};

class DateTime {
public:
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;      // 9999-12-31 23:59:59.9999999
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01

    constexpr DateTime() = default;  // 0001-01-01 00:00:00
    // Fields out of range are clamped (month 13 is December, 31 February is its last day).
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);
    // Clamped to [0001-01-01, 9999-12-31 23:59:59.9999999], like every result below.
    static DateTime FromTicks(int64_t ticks);
    static DateTime FromUnixSeconds(int64_t seconds);
    static DateTime FromUnixMilliseconds(int64_t milliseconds);
    // "2024-05-17T08:30:00Z", with an optional fraction of seconds and a "Z", "+02:00" or "-0130"
    // offset (converted to UTC; none means UTC). Also "2024-05-17" and a space instead of the "T".
    static std::optional<DateTime> Parse(std::string_view text);

    int64_t ticks() const { return ticks_; }
    int64_t ToUnixSeconds() const;  // rounded down
    int64_t ToUnixMilliseconds() const;
    int year() const;
    int month() const;  // 1 to 12
    int day() const;    // 1 to 31
    int hour() const;
    int minute() const;
    int second() const;
    int millisecond() const;
    int dayOfWeek() const;  // 0 is Sunday, as in C#
    DateTime date() const;  // midnight of the same day

    // Calendar patterns: yyyy yy MM M dd d HH H mm m ss s f..fffffff; '...' and \x are literal; any
    // other character is copied. Example: ToString("yyyy-MM-dd HH:mm:ss").
    std::string ToString(std::string_view pattern) const;
    std::string ToString() const { return ToIso8601(); }
    // "2024-05-17T08:30:00Z", with ".1234567" (trailing zeros cut) when there is a fraction.
    std::string ToIso8601() const;

    TimeSpan operator-(DateTime other) const { return TimeSpan::FromTicks(ticks_ - other.ticks_); }
    DateTime operator+(TimeSpan span) const;
    DateTime operator-(TimeSpan span) const;
    auto operator<=>(const DateTime&) const = default;

private:
    struct Civil {
        int year, month, day;
    };
    Civil civil() const;

    int64_t ticks_ = 0;
};

}  // namespace engine
