/*
 * Implements calendar time as one count of ticks since 0001-01-01, together with time spans,
 * parsing and formatting. Dates are turned into day numbers and back by std::chrono, whose days
 * start at 1970, so a fixed day offset links the two scales. Arithmetic saturates at the ends of
 * the calendar, whereas Parse rejects what does not fit. Parsing moves one Reader through date,
 * time and offset in that order, and formatting reads the fields back out of the tick count.
 */
#include "engine/core/DateTime.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>

namespace engine {
namespace {

namespace chrono = std::chrono;

constexpr int64_t kDaysFrom0001To1970 = DateTime::kUnixEpochTicks / TimeSpan::kTicksPerDay;

int64_t ClampTicks(int64_t ticks) {
    return std::clamp<int64_t>(ticks, 0, DateTime::kMaxTicks);
}

// ticks + scale * count, clamped to the calendar's range, without overflowing on the way.
int64_t AddScaled(int64_t ticks, int64_t count, int64_t scale) {
    int64_t product = 0, sum = 0;
    // Scale must be positive, because after an overflow the sign of count alone tells which end of
    // the calendar was passed.
    if (__builtin_mul_overflow(count, scale, &product) || __builtin_add_overflow(ticks, product, &sum))
        return count < 0 ? 0 : DateTime::kMaxTicks;
    return ClampTicks(sum);
}

// Rounds to the nearest tick, so 1.5 seconds become 15'000'000 ticks. The clamp comes before the
// cast because converting a double beyond the int64 range is undefined.
TimeSpan SpanOf(double amount, int64_t ticksPerUnit) {
    const double ticks = std::round(amount * static_cast<double>(ticksPerUnit));
    constexpr double kLimit = 9.2e18;  // just inside int64
    return TimeSpan::FromTicks(static_cast<int64_t>(std::clamp(ticks, -kLimit, kLimit)));
}

// Leap years come from chrono: February gives 29 for 2024 and 28 for 2023. The month must already
// be within 1 to 12.
int DaysInMonth(int year, int month) {
    const chrono::year_month_day_last last{chrono::year{year} / chrono::month{static_cast<unsigned>(month)} /
                                           chrono::last};
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

// 0001-01-01 is day 0. The date must be a valid one; callers clamp or check it first.
int64_t DaysSince0001(int year, int month, int day) {
    const chrono::year_month_day date{chrono::year{year}, chrono::month{static_cast<unsigned>(month)},
                                      chrono::day{static_cast<unsigned>(day)}};
    return chrono::sys_days(date).time_since_epoch().count() + kDaysFrom0001To1970;
}

// Pads but never cuts: 7 at width 2 gives "07", while 2024 at width 3 stays "2024".
void AppendPadded(std::string& out, int64_t value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) out.append(static_cast<size_t>(width) - digits.size(), '0');
    out += digits;
}

// Fraction of a second as `count` digits (1 to 7), truncated like C#'s "fff".
void AppendFraction(std::string& out, int64_t ticks, int count) {
    // With 123456 ticks and count 3, four divisions leave 12, which is padded to "012" so that the
    // leading zero survives.
    int64_t fraction = ticks % TimeSpan::kTicksPerSecond;
    for (int i = count; i < 7; ++i) fraction /= 10;
    AppendPadded(out, fraction, count);
}

// A cursor over text being parsed; every read fails softly.
class Reader {
public:
    // Only a view is kept, so the text must outlive the reader.
    explicit Reader(std::string_view text) : text_(text) {}

    bool done() const { return i_ == text_.size(); }
    // The '\0' at the end matches no digit and no character the parser skips, so the other reads
    // need no bounds check of their own.
    char peek() const { return done() ? '\0' : text_[i_]; }
    bool Skip(char c) {
        if (peek() != c) return false;
        ++i_;
        return true;
    }
    // Exactly `count` digits.
    bool Digits(int count, int& value) {
        // A failure midway leaves the cursor and value partly advanced; callers give up on the
        // whole text then.
        value = 0;
        for (int k = 0; k < count; ++k, ++i_) {
            if (!std::isdigit(static_cast<unsigned char>(peek()))) return false;
            value = value * 10 + (text_[i_] - '0');
        }
        return true;
    }
    // One or more digits as ticks of a second; digits beyond the seventh are dropped.
    bool Fraction(int64_t& ticks) {
        ticks = 0;
        int count = 0;
        // For "25" the loop gives 25 and the padding below adds five zeros, 2'500'000 ticks or a
        // quarter of a second. Dropped digits are still counted, so no padding follows them.
        for (; std::isdigit(static_cast<unsigned char>(peek())); ++i_, ++count) {
            if (count < 7) ticks = ticks * 10 + (text_[i_] - '0');
        }
        for (int k = count; k < 7; ++k) ticks *= 10;
        return count > 0;
    }

private:
    std::string_view text_;
    size_t i_ = 0;
};

// The defaults mean midnight UTC, which is what a date without a time parses to. The offset is
// positive east of UTC.
struct ParsedTime {
    int hour = 0, minute = 0, second = 0;
    int64_t fraction = 0;
    int64_t offsetMinutes = 0;
};

// Text that ends without an offset is taken as UTC. The colon and the minutes are optional, so
// "+02", "+0230" and "+02:30" are all accepted, and "-03:30" gives -210 minutes.
bool ReadOffset(Reader& reader, ParsedTime& time) {
    if (reader.Skip('Z') || reader.Skip('z') || reader.done()) return true;
    const int sign = reader.Skip('+') ? 1 : reader.Skip('-') ? -1 : 0;
    int hours = 0, minutes = 0;
    if (sign == 0 || !reader.Digits(2, hours)) return false;
    if (!reader.done()) {
        reader.Skip(':');
        if (!reader.Digits(2, minutes)) return false;
    }
    time.offsetMinutes = sign * (hours * 60 + minutes);
    return hours < 24 && minutes < 60;
}

// Seconds may be left out, and a fraction is only looked for after them. Once a point or comma is
// read, at least one digit must follow. Second 60 is rejected.
bool ReadTime(Reader& reader, ParsedTime& time) {
    if (!reader.Digits(2, time.hour) || !reader.Skip(':') || !reader.Digits(2, time.minute)) return false;
    if (reader.Skip(':')) {
        if (!reader.Digits(2, time.second)) return false;
        if ((reader.Skip('.') || reader.Skip(',')) && !reader.Fraction(time.fraction)) return false;
    }
    return time.hour < 24 && time.minute < 60 && time.second < 60 && ReadOffset(reader, time);
}

}  // namespace

TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return SpanOf(milliseconds, kTicksPerMillisecond);
}
TimeSpan TimeSpan::FromSeconds(double seconds) {
    return SpanOf(seconds, kTicksPerSecond);
}
TimeSpan TimeSpan::FromMinutes(double minutes) {
    return SpanOf(minutes, kTicksPerMinute);
}
TimeSpan TimeSpan::FromHours(double hours) {
    return SpanOf(hours, kTicksPerHour);
}
TimeSpan TimeSpan::FromDays(double days) {
    return SpanOf(days, kTicksPerDay);
}

// Out-of-range parts are clamped instead of carried over: 30 February 2023 becomes the 28th. Year
// and month are settled first because the limit for the day depends on them.
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    year = std::clamp(year, 1, 9999);
    month = std::clamp(month, 1, 12);
    day = std::clamp(day, 1, DaysInMonth(year, month));
    const int64_t seconds =
        std::clamp(hour, 0, 23) * 3600 + std::clamp(minute, 0, 59) * 60 + std::clamp(second, 0, 59);
    ticks_ = DaysSince0001(year, month, day) * TimeSpan::kTicksPerDay + seconds * TimeSpan::kTicksPerSecond +
             std::clamp(millisecond, 0, 999) * TimeSpan::kTicksPerMillisecond;
}

// Factories, arithmetic and Parse set the ticks through here, which keeps them within 0 and
// kMaxTicks. The remainders taken by the field getters are never negative for that reason.
DateTime DateTime::FromTicks(int64_t ticks) {
    DateTime result;
    result.ticks_ = ClampTicks(ticks);
    return result;
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
    return FromTicks(AddScaled(kUnixEpochTicks, seconds, TimeSpan::kTicksPerSecond));
}

DateTime DateTime::FromUnixMilliseconds(int64_t milliseconds) {
    return FromTicks(AddScaled(kUnixEpochTicks, milliseconds, TimeSpan::kTicksPerMillisecond));
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    Reader reader(text);
    int year = 0, month = 0, day = 0;
    if (!reader.Digits(4, year) || !reader.Skip('-') || !reader.Digits(2, month) || !reader.Skip('-') ||
        !reader.Digits(2, day))
        return std::nullopt;
    // The month is checked before DaysInMonth is called with it.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
    ParsedTime time;
    const bool hasTime = reader.Skip('T') || reader.Skip('t') || reader.Skip(' ');
    if (hasTime && !ReadTime(reader, time)) return std::nullopt;
    // Anything left over, as in "2024-01-01x", makes the whole text invalid.
    if (!reader.done()) return std::nullopt;
    // The offset is subtracted to reach UTC: 2024-01-01T01:00+02:00 is 23:00 on the day before.
    const int64_t ticks = DaysSince0001(year, month, day) * TimeSpan::kTicksPerDay +
                          (time.hour * 3600 + time.minute * 60 + time.second) * TimeSpan::kTicksPerSecond +
                          time.fraction - time.offsetMinutes * TimeSpan::kTicksPerMinute;
    // An offset can push a valid date off the calendar, such as 0001-01-01T00:00+01:00; that is
    // refused here before FromTicks could clamp it.
    if (ticks < 0 || ticks > kMaxTicks) return std::nullopt;
    return FromTicks(ticks);
}

// Rounds down for times before 1970 too, so half a second before the epoch gives -1.
int64_t DateTime::ToUnixSeconds() const {
    const int64_t ticks = ticks_ - kUnixEpochTicks;
    return ticks / TimeSpan::kTicksPerSecond - (ticks % TimeSpan::kTicksPerSecond < 0 ? 1 : 0);
}

int64_t DateTime::ToUnixMilliseconds() const {
    const int64_t ticks = ticks_ - kUnixEpochTicks;
    return ticks / TimeSpan::kTicksPerMillisecond - (ticks % TimeSpan::kTicksPerMillisecond < 0 ? 1 : 0);
}

// Each call converts the day number again, so code needing several date parts should call this
// once, as ToString does.
DateTime::Civil DateTime::civil() const {
    const chrono::sys_days days{chrono::days{ticks_ / TimeSpan::kTicksPerDay - kDaysFrom0001To1970}};
    const chrono::year_month_day date{days};
    return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day()))};
}

int DateTime::year() const {
    return civil().year;
}
int DateTime::month() const {
    return civil().month;
}
int DateTime::day() const {
    return civil().day;
}
// The remainder drops whole days and the division drops what is below an hour; the smaller units
// follow the same scheme.
int DateTime::hour() const {
    return static_cast<int>(ticks_ % TimeSpan::kTicksPerDay / TimeSpan::kTicksPerHour);
}
int DateTime::minute() const {
    return static_cast<int>(ticks_ % TimeSpan::kTicksPerHour / TimeSpan::kTicksPerMinute);
}
int DateTime::second() const {
    return static_cast<int>(ticks_ % TimeSpan::kTicksPerMinute / TimeSpan::kTicksPerSecond);
}
int DateTime::millisecond() const {
    return static_cast<int>(ticks_ % TimeSpan::kTicksPerSecond / TimeSpan::kTicksPerMillisecond);
}
// 0001-01-01 was a Monday.
int DateTime::dayOfWeek() const {
    // Day 0 gives 1 for Monday, and day 6 gives 0 for Sunday.
    return static_cast<int>((ticks_ / TimeSpan::kTicksPerDay + 1) % 7);
}
DateTime DateTime::date() const {
    return FromTicks(ticks_ - ticks_ % TimeSpan::kTicksPerDay);
}

DateTime DateTime::operator+(TimeSpan span) const {
    return FromTicks(AddScaled(ticks_, span.ticks(), 1));
}
DateTime DateTime::operator-(TimeSpan span) const {
    // This span cannot be negated within int64. Subtracting it means moving far forward, so the
    // result is the latest time.
    if (span.ticks() == INT64_MIN) return FromTicks(kMaxTicks);
    return FromTicks(AddScaled(ticks_, -span.ticks(), 1));
}

// A run of the same letter forms one field and its length sets the width. Month, day and clock
// fields use at most two digits, so "MMM" prints like "MM".
std::string DateTime::ToString(std::string_view pattern) const {
    const Civil date = civil();
    std::string out;
    for (size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        const int width = static_cast<int>(std::min<size_t>(run, 2));
        switch (c) {
            case 'y':
                // One or two letters keep the last two digits of the year, 24 for 2024; longer
                // runs pad the full year, so "yyyy" gives "0033" for year 33.
                AppendPadded(out, run <= 2 ? date.year % 100 : date.year, static_cast<int>(run));
                break;
            case 'M':
                AppendPadded(out, date.month, width);
                break;
            case 'd':
                AppendPadded(out, date.day, width);
                break;
            case 'H':
                AppendPadded(out, hour(), width);
                break;
            case 'm':
                AppendPadded(out, minute(), width);
                break;
            case 's':
                AppendPadded(out, second(), width);
                break;
            case 'f':
                AppendFraction(out, ticks_, static_cast<int>(std::min<size_t>(run, 7)));
                break;
            case '\\':
                // i moves onto the escaped character here, and a run of 1 then steps past it. A
                // lone backslash at the end adds nothing.
                run = 1;
                if (i + 1 < pattern.size()) out += pattern[++i];
                break;
            case '\'': {
                // Quoted text is copied as it stands. Without a closing quote it runs to the end
                // of the pattern, and i then lands one past the size, which ends the loop.
                const size_t close = pattern.find('\'', i + 1);
                const size_t end = close == std::string_view::npos ? pattern.size() : close;
                out.append(pattern.substr(i + 1, end - i - 1));
                run = end + 1 - i;
                break;
            }
            default:
                out.append(run, c);
                break;
        }
        i += run;
    }
    return out;
}

std::string DateTime::ToIso8601() const {
    std::string text = ToString("yyyy-MM-dd'T'HH:mm:ss");
    const int64_t fraction = ticks_ % TimeSpan::kTicksPerSecond;
    if (fraction != 0) {
        std::string digits;
        // The fraction is not 0 here, so at least one digit differs from '0' and trimming stops
        // before the string is empty. Half a second ends up as ".5".
        AppendFraction(digits, ticks_, 7);
        while (digits.back() == '0') digits.pop_back();
        text.append(".").append(digits);
    }
    return text + "Z";
}

}  // namespace engine
