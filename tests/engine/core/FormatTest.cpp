/*
 * These tests compare formatted text with exact expected strings: placeholders, alignment, numeric
 * formats, custom patterns, default text and the handling of bad patterns. Tables of CASE rows go
 * through ExpectAll, which names the source line of a failing row. Other tests read the log
 * through a capture sink, reuse a string buffer, or send random bit patterns through text and
 * back.
 */
#include "engine/core/Format.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace engine {
namespace {

// Supplies its text through a member ToString, one of the two ways shown here for a user type to
// become an argument.
struct Score {
    int points;
    std::string ToString() const { return "Score(" + std::to_string(points) + ")"; }
};

namespace awards {
// Supplies its text through a free ToString in its own namespace, which argument-dependent lookup
// finds from the Medal argument although the test sits outside awards.
struct Medal {
    const char* name;
};
std::string ToString(const Medal& medal) {
    return std::string("medal ") + medal.name;
}
}  // namespace awards
using awards::Medal;

struct Case {
    std::string actual;
    std::string expected;
    int line;
};

// The expected text comes first because the pattern and its arguments are variadic. __LINE__ takes
// the line where CASE is used, so each row keeps its own position.
#define CASE(expected, ...)                     \
    Case {                                      \
        Format(__VA_ARGS__), expected, __LINE__ \
    }

// The rows are already formatted when this runs, since Format is called while the vector is being
// built. EXPECT_EQ lets the remaining rows be checked after a mismatch.
void ExpectAll(const std::vector<Case>& cases) {
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << "case on line " << c.line;
}

TEST(Format, PlaceholdersAndEscapes) {
    // Doubled braces stand for one literal brace. In "{{{0}}}" the outer pairs give { and } around
    // the value, hence {5}. Arguments may be repeated, reordered or left unused.
    ExpectAll({
        CASE("a 1 b 2", "a {0} b {1}", 1, 2),
        CASE("2 1 2", "{1} {0} {1}", 1, 2),
        CASE("{x}", "{{x}}"),
        CASE("{5}", "{{{0}}}", 5),
        CASE("", ""),
        CASE("plain text", "plain text", 1),
        CASE("unused 1", "unused {0}", 1, 2, 3),
    });
}

TEST(Format, Alignment) {
    // A positive width pads on the left and a negative one on the right. The width is a minimum,
    // so "toolong" is not cut to 3. The number format is applied first: -3.14 has five characters,
    // and width -7 adds two spaces after it.
    ExpectAll({
        CASE("[   42]", "[{0,5}]", 42),
        CASE("[42   ]", "[{0,-5}]", 42),
        CASE("[ 3.14]", "[{0,5:F2}]", 3.14159),
        CASE("[-3.14  ]", "[{0,-7:F2}]", -3.14159),
        CASE("[toolong]", "[{0,3}]", "toolong"),
        CASE("[ ab]", "[{0 , 3}]", "ab"),
        CASE("[True ]", "[{0,-5}]", true),
    });
}

TEST(Format, IntegersOfEveryWidth) {
    // D counts digits without the sign, so -5 with D2 becomes -05. Hex shows the two's complement
    // bits at the argument's own width: -1 is FF as int8_t, eight F digits as int and sixteen as
    // int64_t. The int64_t minimum has no positive counterpart in its own type, so it checks that
    // the digits are not made by a plain negation.
    ExpectAll({
        CASE("-9223372036854775808", "{0}", std::numeric_limits<int64_t>::min()),
        CASE("18446744073709551615", "{0}", std::numeric_limits<uint64_t>::max()),
        CASE("255 -128", "{0} {1}", uint8_t{255}, int8_t{-128}),
        CASE("-32768 65535", "{0} {1}", short{-32768}, static_cast<unsigned short>(65535)),
        CASE("-05", "{0:D2}", -5),
        CASE("007", "{0:D3}", 7),
        CASE("12345", "{0:D2}", 12345),
        CASE("0", "{0:D}", 0),
        CASE("-9223372036854775808", "{0:D5}", std::numeric_limits<int64_t>::min()),
        CASE("FF ff 00FF", "{0:X} {0:x} {0:X4}", 255),
        CASE("FFFFFFFF", "{0:X}", -1),
        CASE("FF", "{0:X}", int8_t{-1}),
        CASE("FFFFFFFFFFFFFFFF", "{0:X}", int64_t{-1}),
        CASE("DEADBEEF", "{0:X}", 0xDEADBEEFu),
    });
}

TEST(Format, FixedAndNumberRoundHalfToEvenOnTheExactValue) {
    // Rounding looks at the stored binary value, not at the decimal literal. 0.125 is exact, so it
    // is a real tie and goes to the even digit, 0.12; 0.375 goes to 0.38 for the same reason.
    // 999.5 is a tie between 999 and 1000, and its carry adds a digit and a group separator.
    ExpectAll({
        CASE("3.1", "{0:F1}", 3.14159),
        CASE("0.12", "{0:F2}", 0.125),  // an exact tie: to the even digit
        CASE("0.38", "{0:F2}", 0.375),
        CASE("2 4", "{0:F0} {1:F0}", 2.5, 3.5),
        CASE("-2", "{0:F0}", -2.5),
        CASE("0.1", "{0:F1}", 0.15),  // the double nearest 0.15 is just below it
        CASE("0.9", "{0:F1}", 0.95),  // likewise
        CASE("-1.50", "{0:F2}", -1.5),
        CASE("0.00", "{0:F2}", -0.001),  // rounds to zero: no minus sign
        CASE("5.00", "{0:F}", 5),
        CASE("-7.0", "{0:F1}", -7),
        CASE("1.5", "{0:F1}", 1.5f),
        CASE("1,234,567", "{0:N0}", 1234567),
        CASE("1,234.50", "{0:N2}", 1234.5),
        CASE("-1,000.00", "{0:N}", -1000),
        CASE("999", "{0:N0}", 999),
        CASE("1,000", "{0:N0}", 999.5),
        CASE("0", "{0:N0}", 0.4),
        CASE("-123,456,789.1", "{0:N1}", -123456789.12),
    });
}

TEST(Format, Percent) {
    // The value is scaled by 100 before rounding, so 0.125 becomes the tie 12.5 and goes to the
    // even 12. 123.45 becomes 12345, which shows that percent output is grouped as well.
    ExpectAll({
        CASE("50%", "{0:P0}", 0.5),
        CASE("12.50%", "{0:P}", 0.125),
        CASE("-25.0%", "{0:P1}", -0.25),
        CASE("100%", "{0:P0}", 1),
        CASE("12%", "{0:P0}", 0.125),  // 12.5 is a tie
        CASE("1%", "{0:P0}", 0.005),   // the double nearest 0.005 is just above it
        CASE("12,345%", "{0:P0}", 123.45),
    });
}

TEST(Format, CustomPatterns) {
    // A 0 forces a digit and a # shows one only if it is needed, so 0 under "#" gives empty text
    // and 0.5 under "#.##" loses its leading zero. Backslash and quotes make characters literal,
    // and other text such as x= passes through. A value that rounds to zero drops its minus sign,
    // as -0.4 does under "0".
    ExpectAll({
        CASE("1.5", "{0:0.#}", 1.5),
        CASE("2", "{0:0.#}", 2.0),
        CASE("0.33", "{0:0.##}", 1.0 / 3),
        CASE("1", "{0:0.##}", 1.0),
        CASE("1.20", "{0:0.00}", 1.2),
        CASE("1,234,567", "{0:#,0}", 1234567),
        CASE("0", "{0:#,0}", 0),
        CASE("05", "{0:00}", 5),
        CASE("123", "{0:00}", 123),
        CASE("-05", "{0:00}", -5),
        CASE("2 4", "{0:0} {1:0}", 2.5, 3.5),
        CASE(".5", "{0:#.##}", 0.5),
        CASE("", "{0:#}", 0),
        CASE("50%", "{0:0%}", 0.5),
        CASE("1,234.57", "{0:#,0.00}", 1234.567),
        CASE("x=07!", "{0:x=00!}", 7),
        CASE("#5", "{0:\\#0}", 5),
        CASE("5 pts", "{0:0' pts'}", 5),
        CASE("-0.5", "{0:0.0}", -0.5),
        CASE("0", "{0:0}", -0.4),
        CASE("12:05", "{0:00}:{1:00}", 12, 5),
        CASE("1.2", "{0:0.#}", 1.25f),  // 1.25 is exact in a float: a tie, to even
    });
}

TEST(Format, DefaultTextOfFloatsIsShortestAndRoundTrips) {
    // Plain notation covers 0.0001 up to 100000000000000; 1e15 and 0.00001 already switch to an
    // exponent. The shortest digits depend on the argument type: 0.1f prints as 0.1 because that
    // is enough to identify the float, though its value differs from the double 0.1. Default and G
    // exponents have at least two digits, E exponents at least three.
    ExpectAll({
        CASE("0.1", "{0}", 0.1),
        CASE("0.1", "{0}", 0.1f),
        CASE("1", "{0}", 1.0),
        CASE("-2.5", "{0}", -2.5),
        CASE("1E+20", "{0}", 1e20),
        CASE("1E+15", "{0}", 1e15),
        CASE("-1.5E+16", "{0}", -1.5e16),
        CASE("100000000000000", "{0}", 1e14),
        CASE("0.0001", "{0}", 0.0001),
        CASE("1E-05", "{0}", 0.00001),
        CASE("1.5E-07", "{0}", 1.5e-7),
        CASE("0", "{0}", -0.0),
        CASE("NaN Infinity", "{0} {1}", std::nan(""), INFINITY),
        CASE("-Infinity", "{0:F2}", -INFINITY),
        CASE("3.4028235E+38", "{0}", FLT_MAX),
        CASE("1.7976931348623157E+308", "{0}", DBL_MAX),
        CASE("0.30000000000000004", "{0}", 0.1 + 0.2),
        CASE("123456.79", "{0}", 123456.79f),
        CASE("16777216", "{0}", 16777216.0f),
        CASE("0.1 0.1", "{0:R} {0:G}", 0.1),
        CASE("1.2E+04 12", "{0:G2} {1:G2}", 12345.0, 12.0),
        CASE("1.23E+004", "{0:E2}", 12345.0),
        CASE("-1.234568E-003", "{0:E}", -0.001234567891),
        CASE("1."
             "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
             "000E+000",
             "{0:E98}", 1.0),
    });
}

TEST(Format, DefaultTextReadsBackToTheSameValue) {
    // A fixed seed repeats the same values on each run, so a failure can be reproduced.
    RandomGenerator random(77);
    for (int i = 0; i < 2000; ++i) {
        // Random bits instead of random numbers spread the samples over the whole exponent range,
        // including subnormals and both signs.
        const uint64_t bits = (uint64_t{random.NextUInt()} << 32) | random.NextUInt();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        // NaN never equals itself and would fail the comparison. Skipping here also skips the
        // float half of this iteration.
        if (!std::isfinite(value)) continue;
        const std::string text = ToString(value);
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), value) << text;

        const uint32_t floatBits = random.NextUInt();
        float single;
        std::memcpy(&single, &floatBits, sizeof single);
        if (!std::isfinite(single)) continue;
        // strtof is needed here: the text has just enough digits to identify a float, not the
        // double it would widen to.
        EXPECT_EQ(std::strtof(ToString(single).c_str(), nullptr), single) << ToString(single);
    }
}

TEST(Format, OtherArgumentKinds) {
    const std::string owned = "owned";
    const char* missing = nullptr;
    // A null C string formats as empty text, so only the brackets remain. User types are padded
    // like built-in ones: Score(3) has eight characters and gets two spaces to reach width 10.
    ExpectAll({
        CASE("True False", "{0} {1}", true, false),
        CASE("x", "{0}", 'x'),
        CASE("owned view literal", "{0} {1} {2}", owned, std::string_view("view"), "literal"),
        CASE("[]", "[{0}]", missing),
        CASE("abc True", "{0:F2} {1:D3}", "abc", true),  // texts ignore number formats
        CASE("Score(12)", "{0}", Score{12}),
        CASE("[  Score(3)]", "[{0,10}]", Score{3}),
        CASE("medal gold", "{0}", Medal{"gold"}),
        CASE("error", "{0}", LogLevel::Error),
    });
}

TEST(Format, BadPlaceholdersAreLeftAsWritten) {
    CaptureLogSink log;
    // A bad placeholder is copied unchanged and the rest of the pattern still works, as in "{0:Q}
    // {1}". In "{0 x {0}" the first brace is kept as text and scanning goes on, so the second
    // placeholder is still replaced. D and X accept integers only, which is why 1.5 and 1.5f leave
    // them as written.
    ExpectAll({
        CASE("a {2} b", "a {2} b", 1),
        CASE("x {0", "x {0", 1),
        CASE("1 {a}", "{0} {a}", 1),
        CASE("{0:Q} 2", "{0:Q} {1}", 1, 2),
        CASE("{0:D2}", "{0:D2}", 1.5),
        CASE("{0:X}", "{0:X}", 1.5f),
        CASE("a } b", "a } b"),
        CASE("{-1}", "{-1}", 1),
        CASE("{0,abc}", "{0,abc}", 1),
        CASE("{0,99999}", "{0,99999}", 1),
        CASE("{0 x 1", "{0 x {0}", 1),
        CASE("{}", "{}", 1),
        CASE("{0:F123}", "{0:F123}", 1.0),
    });
}

// Patterns are reported once per process, so each run of this test needs texts of its own.
std::string Fresh(const char* pattern) {
    // The counter survives repeated runs of a test in one process, where a fixed text would
    // already have been reported and the log counts would be too low.
    static int run = 0;
    return pattern + std::string(" #") + std::to_string(run++);
}

TEST(Format, EachBadPatternIsReportedOnceWithTheReason) {
    CaptureLogSink log;
    const std::string coins = Fresh("Coins: {1} (drawn every frame)");
    // Three identical calls stand for three frames; only the first may log.
    for (int frame = 0; frame < 3; ++frame) Format(coins, 10);
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(coins));
    EXPECT_TRUE(log.Contains("beyond the arguments"));

    const std::string gems = Fresh("Gems: {0:Q}");
    Format(gems, 10);
    // The sink still holds the first error, so the second pattern brings the total to 2.
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains("\"{0:Q}\""));
}

TEST(Format, FormatToReplacesTheTextInPlace) {
    std::string text = "an old and rather long text that is replaced";
    const auto capacity = text.capacity();
    FormatTo(text, "{0}/{1}", 3, 7);
    EXPECT_EQ(text, "3/7");
    // An unchanged capacity shows that the shorter result was written into the existing buffer,
    // which is the point of FormatTo for text that is rebuilt often.
    EXPECT_EQ(text.capacity(), capacity);
}

TEST(Format, ToStringHelpersGiveTheDefaultText) {
    EXPECT_EQ(ToString(0.1f), "0.1");
    EXPECT_EQ(ToString(1e20), "1E+20");
    EXPECT_EQ(ToString(-42), "-42");
    EXPECT_EQ(ToString(3000000000u), "3000000000");
    EXPECT_EQ(ToString(-5LL), "-5");
}

}  // namespace
}  // namespace engine
