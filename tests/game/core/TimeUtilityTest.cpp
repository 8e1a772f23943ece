/*
 * Checks how seconds are shown as text and how the clock is turned into seconds counted from year
 * one.
 */
#include "game/core/TimeUtility.h"

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "tests/support/CaseName.h"

namespace {

struct FormatCase {
    double seconds;
    const char* text;
};

class FormatSecondsTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatSecondsTest, ShowsMinutesOrHoursWithTwoDigits) {
    EXPECT_EQ(TimeUtility::FormatSeconds(GetParam().seconds), GetParam().text);
}

// Fractions are cut, so 61.9 shows 01:01, and the hours part appears from 3600 on. 90000 s is 25
// hours; the full day is dropped and 01:00:00 remains.
INSTANTIATE_TEST_SUITE_P(Cases, FormatSecondsTest,
                         ::testing::Values(FormatCase{59, "00:59"}, FormatCase{0, "00:00"},
                                           FormatCase{61.9, "01:01"}, FormatCase{3599, "59:59"},
                                           FormatCase{3600, "01:00:00"}, FormatCase{90000, "01:00:00"},
                                           FormatCase{36000 + 62, "10:01:02"}),
                         [](const auto& info) {
                             return testing_support::CaseName(info.param.seconds, "seconds");
                         });

class TimeUtilityClockTest : public ::testing::Test {
protected:
    // The clock source is process-wide, so the fake one must not outlast the test.
    void TearDown() override { engine::Clock::ResetSource(); }
};

TEST_F(TimeUtilityClockTest, SecondsSinceTheYearOneWithTheFraction) {
    engine::Clock::SetSource(
        [] { return engine::DateTime::FromTicks(15'000'000); });  // 1.5 s after 0001-01-01
    EXPECT_DOUBLE_EQ(TimeUtility::CurrentTimeInSeconds(), 1.5);
    engine::Clock::SetSource([] { return engine::DateTime(2020, 1, 1); });
    EXPECT_DOUBLE_EQ(TimeUtility::CurrentTimeInSeconds(), 63'713'433'600.0);
    // SpanSeconds is the present minus the argument: 63,713,433,600 less 63,713,433,500 gives 100.
    EXPECT_DOUBLE_EQ(TimeUtility::SpanSeconds(63'713'433'500.0), 100.0);
}

}  // namespace
