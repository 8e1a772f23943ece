/*
 * Pins down the clock and the calendar arithmetic beneath it. The clock tests replace the time
 * source with a function and compare the seconds counted from the years 1 and 2020; the fixture
 * puts the system clock back afterwards. The DateTime tests need no clock: they check ticks
 * against calendar fields, conversion to and from Unix time, clamping, spans, formatting and
 * parsing. Formatting and parsing are also checked against each other, so a change to one usually
 * needs the other.
 */
#include "engine/core/Clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <vector>

#include "engine/core/DateTime.h"

namespace engine {
namespace {

// The source is global state, so resetting it in TearDown keeps a frozen date from reaching the
// next test, even when an assertion ends a test early.
class ClockTest : public ::testing::Test {
protected:
    void TearDown() override { Clock::ResetSource(); }
    static void Freeze(DateTime now) {
        // Captures the date by value, because the source is called long after Freeze has returned.
        Clock::SetSource([now] { return now; });
    }
};

TEST_F(ClockTest, InjectedSourceGivesSecondsSinceTheEpochsForKnownDates) {
    struct Known {
        DateTime date;
        int64_t since0001;
        int64_t since2020;
    };
    // In each row the two counts differ by 63,713,433,600, the seconds from the start of year 1 to
    // the start of 2020. Dates before 2020 therefore give negative counts.
    const std::vector<Known> cases = {
        {DateTime(2020, 1, 1), 63'713'433'600, 0},
        {DateTime(1970, 1, 1), 62'135'596'800, -1'577'836'800},
        {DateTime(1, 1, 1), 0, -63'713'433'600},
        {DateTime(2020, 1, 2, 0, 0, 1), 63'713'520'001, 86'401},
    };
    for (const auto& c : cases) {
        Freeze(c.date);
        EXPECT_EQ(Clock::UtcNow(), c.date);
        EXPECT_EQ(Clock::SecondsSince0001(), c.since0001) << c.date.ToIso8601();
        EXPECT_EQ(Clock::SecondsSince2020(), c.since2020) << c.date.ToIso8601();
        EXPECT_DOUBLE_EQ(Clock::TotalSecondsSince2020(), static_cast<double>(c.since2020));
    }
}

TEST_F(ClockTest, WholeSecondsRoundDownAlsoBefore2020) {
    Freeze(DateTime(2020, 1, 1) + TimeSpan::FromSeconds(1.5));
    EXPECT_EQ(Clock::SecondsSince2020(), 1);
    EXPECT_DOUBLE_EQ(Clock::TotalSecondsSince2020(), 1.5);
    Freeze(DateTime(2020, 1, 1) - TimeSpan::FromSeconds(0.5));
    // Half a second before 2020 must give -1. Integer division would cut toward zero and give 0,
    // making the seconds on both sides of the epoch look the same.
    EXPECT_EQ(Clock::SecondsSince2020(), -1);
    EXPECT_DOUBLE_EQ(Clock::TotalSecondsSince2020(), -0.5);
    EXPECT_DOUBLE_EQ(Clock::TotalSecondsSince0001(), 63'713'433'599.5);
}

TEST_F(ClockTest, SourceIsCalledAtEveryReadSoTestsCanAdvanceIt) {
    DateTime now(2023, 6, 1, 12);
    // Captures by reference on purpose: changing the local variable moves the clock without
    // setting a new source.
    Clock::SetSource([&now] { return now; });
    const int64_t before = Clock::SecondsSince2020();
    now = now + TimeSpan::FromHours(25);
    // 25 hours crosses midnight, so the difference of 90,000 seconds also covers a change of day.
    EXPECT_EQ(Clock::SecondsSince2020() - before, 25 * 3600);
}

TEST_F(ClockTest, ResetSourceGoesBackToTheSystemClock) {
    Freeze(DateTime(2001, 1, 1));
    Clock::ResetSource();
    const auto systemSeconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // The two clocks are read one after the other, so a few seconds of slack keep a slow machine
    // from failing the test.
    EXPECT_NEAR(static_cast<double>(Clock::UtcNow().ToUnixSeconds()), static_cast<double>(systemSeconds),
                5.0);
    EXPECT_GE(Clock::UtcNow().year(), 2024);
}

TEST(DateTime, CalendarFieldsOfKnownInstants) {
    struct Known {
        DateTime date;
        int64_t ticks;
        int year, month, day, hour, minute, second, millisecond, dayOfWeek;
    };
    // A tick is 100 ns, so a second is 10,000,000 ticks and 2020 starts at 63,713,433,600 times
    // that. Days of the week count from Sunday as 0: the first day of year 1 is a Monday, 1, and 1
    // January 1970 a Thursday, 4.
    const std::vector<Known> cases = {
        {DateTime(1, 1, 1), 0, 1, 1, 1, 0, 0, 0, 0, 1},
        {DateTime(1970, 1, 1), DateTime::kUnixEpochTicks, 1970, 1, 1, 0, 0, 0, 0, 4},
        {DateTime(2020, 1, 1), 637'134'336'000'000'000, 2020, 1, 1, 0, 0, 0, 0, 3},
        {DateTime(2000, 2, 29, 12, 34, 56, 789), 630'874'244'967'890'000, 2000, 2, 29, 12, 34, 56, 789, 2},
        {DateTime(9999, 12, 31, 23, 59, 59, 999), 3'155'378'975'999'990'000, 9999, 12, 31, 23, 59, 59, 999,
         5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date.ToIso8601());
        EXPECT_EQ(c.date.ticks(), c.ticks);
        EXPECT_EQ(c.date.year(), c.year);
        EXPECT_EQ(c.date.month(), c.month);
        EXPECT_EQ(c.date.day(), c.day);
        EXPECT_EQ(c.date.hour(), c.hour);
        EXPECT_EQ(c.date.minute(), c.minute);
        EXPECT_EQ(c.date.second(), c.second);
        EXPECT_EQ(c.date.millisecond(), c.millisecond);
        EXPECT_EQ(c.date.dayOfWeek(), c.dayOfWeek);
        // Goes the other way as well, so ticks and fields have to agree in both directions.
        EXPECT_EQ(DateTime::FromTicks(c.ticks), c.date);
    }
}

TEST(DateTime, UnixSecondsBothWays) {
    EXPECT_EQ(DateTime::FromUnixSeconds(0), DateTime(1970, 1, 1));
    EXPECT_EQ(DateTime(2020, 1, 1).ToUnixSeconds(), 1'577'836'800);
    EXPECT_EQ(DateTime::FromUnixSeconds(1'577'836'800), DateTime(2020, 1, 1));
    EXPECT_EQ(DateTime::FromUnixSeconds(-1).ToUnixSeconds(), -1);
    // The instant is half a second before the Unix epoch. It rounds down to -1, the same rule as
    // for the clock's whole seconds.
    EXPECT_EQ((DateTime(1969, 12, 31, 23, 59, 59) + TimeSpan::FromSeconds(0.5)).ToUnixSeconds(), -1);
    EXPECT_EQ(DateTime::FromUnixMilliseconds(1'577'836'800'250).ToUnixMilliseconds(), 1'577'836'800'250);
    EXPECT_EQ(DateTime::FromUnixMilliseconds(1'577'836'800'250).millisecond(), 250);
}

TEST(DateTime, OutOfRangeValuesAreClamped) {
    // The constructor pulls a bad field back to the nearest valid one: day 31 becomes 28 in
    // February 2021, and month 13 becomes 12. Parse is stricter and rejects such text.
    EXPECT_EQ(DateTime(2021, 2, 31), DateTime(2021, 2, 28));
    EXPECT_EQ(DateTime(2020, 13, 1), DateTime(2020, 12, 1));
    EXPECT_EQ(DateTime::FromTicks(-5).ticks(), 0);
    // Turning this many seconds into ticks would overflow 64 bits, so the limit has to be applied
    // before the multiplication.
    EXPECT_EQ(DateTime::FromUnixSeconds(INT64_MAX).ticks(), DateTime::kMaxTicks);
    EXPECT_EQ(DateTime::FromUnixSeconds(INT64_MIN).ticks(), 0);
    EXPECT_EQ((DateTime(9999, 12, 31) + TimeSpan::FromDays(10)).ticks(), DateTime::kMaxTicks);
    EXPECT_EQ((DateTime(1, 1, 2) - TimeSpan::FromDays(10)).ticks(), 0);
}

TEST(DateTime, DifferencesAndSpans) {
    const TimeSpan day = DateTime(2020, 1, 2) - DateTime(2020, 1, 1);
    EXPECT_EQ(day.ticks(), 864'000'000'000);
    EXPECT_DOUBLE_EQ(day.totalDays(), 1.0);
    EXPECT_DOUBLE_EQ(day.totalHours(), 24.0);
    EXPECT_DOUBLE_EQ(day.totalMinutes(), 1440.0);
    EXPECT_DOUBLE_EQ(day.totalSeconds(), 86400.0);
    EXPECT_DOUBLE_EQ(day.totalMilliseconds(), 86'400'000.0);
    EXPECT_DOUBLE_EQ((DateTime(2021, 1, 1) - DateTime(2020, 1, 1)).totalDays(), 366.0);  // a leap year
    // Subtracting a later instant gives a negative span; nothing is clamped here, unlike for
    // dates.
    EXPECT_DOUBLE_EQ((DateTime(2020, 1, 1) - DateTime(2020, 1, 1, 6)).totalHours(), -6.0);

    const DateTime leapDay = DateTime(2020, 2, 28) + TimeSpan::FromDays(1);
    EXPECT_EQ(leapDay.month(), 2);
    EXPECT_EQ(leapDay.day(), 29);
    EXPECT_EQ((leapDay + TimeSpan::FromHours(24)).month(), 3);
    EXPECT_EQ(TimeSpan::FromMinutes(1.5), TimeSpan::FromSeconds(90));
    // 0.00005 ms is 50 ns, half a tick, and a half rounds up to 1.
    EXPECT_EQ(TimeSpan::FromMilliseconds(0.00005).ticks(), 1);  // to the nearest tick
    EXPECT_EQ((DateTime(2020, 5, 6, 7, 8, 9)).date(), DateTime(2020, 5, 6));
}

TEST(DateTime, Comparisons) {
    const DateTime earlier(2020, 1, 1), later(2020, 1, 1, 0, 0, 1);
    EXPECT_LT(earlier, later);
    EXPECT_GT(later, earlier);
    EXPECT_LE(earlier, earlier);
    EXPECT_NE(earlier, later);
    EXPECT_LT(TimeSpan::FromSeconds(-1), TimeSpan());
}

TEST(DateTime, PatternFormatting) {
    // Single-digit fields show the difference between patterns such as d and dd: the first gives
    // 4, the second 04.
    const DateTime date(2020, 3, 4, 5, 6, 7, 123);
    struct Case {
        const char* pattern;
        const char* expected;
    };
    // Quoted text and a character after a backslash are copied as they are, so the letters in 'at'
    // and the y after the backslash aren't read as fields.
    const std::vector<Case> cases = {
        {"yyyy-MM-dd HH:mm:ss", "2020-03-04 05:06:07"},
        {"yyyyMMdd-HHmmss", "20200304-050607"},
        {"d/M/yy H:m:s", "4/3/20 5:6:7"},
        {"HH:mm:ss.fff", "05:06:07.123"},
        {"'at' HH'h'", "at 05h"},
        {"\\y yyyy", "y 2020"},
        {"dd.MM.yyyy", "04.03.2020"},
    };
    for (const auto& c : cases) EXPECT_EQ(date.ToString(c.pattern), c.expected) << c.pattern;
    EXPECT_EQ(DateTime(33, 1, 1).ToString("yyyy"), "0033");
}

TEST(DateTime, Iso8601RoundTrips) {
    EXPECT_EQ(DateTime(2020, 3, 4, 5, 6, 7).ToIso8601(), "2020-03-04T05:06:07Z");
    // The fraction drops its trailing zeros, so 500 ms is written as .5, while a single tick needs
    // all seven digits.
    EXPECT_EQ((DateTime(2020, 3, 4, 5, 6, 7) + TimeSpan::FromMilliseconds(500)).ToIso8601(),
              "2020-03-04T05:06:07.5Z");
    EXPECT_EQ(DateTime::FromTicks(1).ToIso8601(), "0001-01-01T00:00:00.0000001Z");
    // Includes both ends of the range and a fraction that uses all seven digits, where a lost
    // digit would break the round trip.
    const std::vector<DateTime> instants = {
        DateTime(),
        DateTime::FromTicks(DateTime::kMaxTicks),
        DateTime(2020, 2, 29, 23, 59, 59),
        DateTime::FromTicks(637'134'336'001'234'567),
        DateTime(1999, 12, 31, 1, 2, 3, 40),
    };
    for (const DateTime& instant : instants) {
        const std::optional<DateTime> parsed = DateTime::Parse(instant.ToIso8601());
        ASSERT_TRUE(parsed) << instant.ToIso8601();
        EXPECT_EQ(*parsed, instant) << instant.ToIso8601();
    }
}

TEST(DateTime, ParseAcceptsCommonIsoForms) {
    struct Case {
        const char* text;
        DateTime expected;
    };
    // An offset is subtracted to reach UTC: 05:06:07+02:00 is 03:06:07, -0130 adds an hour and a
    // half, and 00:30 at +01 falls on the day before. Digits past the seventh are cut, not
    // rounded: .123456789 gives 1,234,567 ticks, where rounding would give 1,234,568.
    const std::vector<Case> cases = {
        {"2020-03-04", DateTime(2020, 3, 4)},
        {"2020-03-04 05:06:07", DateTime(2020, 3, 4, 5, 6, 7)},
        {"2020-03-04t05:06:07z", DateTime(2020, 3, 4, 5, 6, 7)},
        {"2020-03-04T05:06", DateTime(2020, 3, 4, 5, 6)},
        {"2020-03-04T05:06:07+02:00", DateTime(2020, 3, 4, 3, 6, 7)},
        {"2020-03-04T05:06:07-0130", DateTime(2020, 3, 4, 6, 36, 7)},
        {"2020-03-04T00:30:00+01", DateTime(2020, 3, 3, 23, 30)},
        {"2020-03-04T05:06:07.123456789Z",
         DateTime::FromTicks(DateTime(2020, 3, 4, 5, 6, 7).ticks() + 1'234'567)},
    };
    for (const auto& c : cases) {
        const auto parsed = DateTime::Parse(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(*parsed, c.expected) << c.text << " read as " << parsed->ToIso8601();
    }
}

TEST(DateTime, ParseRejectsWhatIsNotADate) {
    // Each text breaks one rule: a field out of range, a missing or short part, or something left
    // over at the end. The first instant of year 1 with offset +01:00 is well formed, but in UTC
    // it falls before the earliest date that can be held.
    const char* bad[] = {"",
                         "2020-13-01",
                         "2021-02-29",
                         "2020-03-04T25:00:00",
                         "2020-03-04T05:60:00",
                         "2020-03-04T05:06:07X",
                         "20-03-04",
                         "2020-03-04T05:06:07.",
                         "2020-03-04T05:06:07+2",
                         "0000-01-01",
                         "0001-01-01T00:00:00+01:00",
                         "2020-03-04T05:06:07Z trailing",
                         "yesterday"};
    for (const char* text : bad) EXPECT_FALSE(DateTime::Parse(text)) << text;
}

}  // namespace
}  // namespace engine
