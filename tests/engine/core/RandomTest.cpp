/*
 * Tests the random generator on three levels: its raw 32-bit output, the ranges derived from it,
 * and the shapes sampled with it. Edge cases are reached by working the generator backwards to a
 * state that yields a chosen output, instead of waiting for a rare draw. The statistical tests use
 * fixed seeds, so a given implementation passes or fails the same way on each run. The static
 * Random functions share one global stream, so the tests that use it seed it first.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace engine {
namespace {

// The multiplicative inverse of an odd number modulo 2^32 (Newton's iteration).
uint32_t InverseOf(uint32_t odd) {
    // An odd number is its own inverse modulo 8, so the start has 3 correct bits. Each pass
    // doubles them to 6, 12, 24 and 48, which covers the 32 bits; unsigned wrap-around does the
    // modulo.
    uint32_t inverse = odd;
    for (int i = 0; i < 5; ++i) inverse *= 2u - odd * inverse;
    return inverse;
}

// A state whose next raw output is `output`: xoshiro128** reads only the second word.
RandomState StateGiving(uint32_t output) {
    // The generator computes rotl(word * 5, 7) * 9, so the steps are undone in reverse: divide by
    // 9, rotate right by 7, divide by 5.
    const uint32_t rotated = output * InverseOf(9);
    const uint32_t word = ((rotated >> 7) | (rotated << 25)) * InverseOf(5);
    // The 7 keeps the state from being all zero when the wanted output is 0, since SetState
    // replaces an all-zero state.
    return RandomState{{7, word, 0, 0}};
}

TEST(Random, GeneratorMatchesTheReferenceXoshiro128StarStar) {
    // Outputs of the published reference code for the state {1, 2, 3, 4}.
    RandomGenerator random;
    random.SetState(RandomState{{1, 2, 3, 4}});
    // The first value can be checked by hand: 2 * 5 = 10, rotated left by 7 is 1280, times 9 is
    // 11520.
    const std::vector<uint32_t> expected = {11520, 0, 5927040, 70819200, 2031721883, 1637235492};
    for (uint32_t value : expected) EXPECT_EQ(random.NextUInt(), value);
}

TEST(Random, SameSeedGivesTheSameSequenceAndOtherSeedsDiffer) {
    RandomGenerator a(42), b(42), c(43);
    int differences = 0;
    for (int i = 0; i < 200; ++i) {
        const int fromA = a.Range(0, 1000);
        EXPECT_EQ(fromA, b.Range(0, 1000));
        EXPECT_EQ(a.value(), b.value());
        const Vector2 pa = a.insideUnitCircle(), pb = b.insideUnitCircle();
        EXPECT_EQ(pa.x, pb.x);
        EXPECT_EQ(pa.y, pb.y);
        if (fromA != c.Range(0, 1000)) ++differences;
        // The third generator makes the same calls as the other two, so that only the seed sets it
        // apart.
        c.value();
        c.insideUnitCircle();
    }
    EXPECT_GT(differences, 150);
}

TEST(Random, SavedStateReplaysTheSameValues) {
    Random::InitState(2024);
    // Moves the stream on, so the saved state is not simply the one that seeding produces.
    Random::Range(0, 10);
    const RandomState saved = Random::state();
    std::vector<float> first;
    for (int i = 0; i < 20; ++i) first.push_back(Random::Range(-3.0f, 3.0f));
    Random::SetState(saved);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(-3.0f, 3.0f), first[i]) << i;
}

TEST(Random, GlobalStreamIsTheGeneratorForItsSeed) {
    Random::InitState(5);
    RandomGenerator own(5);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Random::Range(-100, 100), own.Range(-100, 100));
}

// Zero is a fixed point of xoshiro: shifts, xors and rotations of zeros stay zero, and a stuck
// generator would leave one value in the set.
TEST(Random, AllZeroStateIsRepairedInsteadOfStuckAtZero) {
    RandomGenerator random;
    random.SetState(RandomState{});
    std::set<uint32_t> seen;
    for (int i = 0; i < 10; ++i) seen.insert(random.NextUInt());
    EXPECT_GT(seen.size(), 5u);
}

// The max bound is excluded in reversed ranges too: min 5 and max 2 give 3 to 5. Equal bounds
// return that bound.
struct IntRange {
    int min, max;
    int low, high;  // the values expected, inclusive
};

TEST(Random, IntRangeCoversEveryValueAndNeverReachesMax) {
    const std::vector<IntRange> cases = {
        {0, 10, 0, 9}, {-5, 5, -5, 4}, {-10, -3, -10, -4}, {5, 6, 5, 5},
        {7, 7, 7, 7},  {5, 2, 3, 5},   {0, -3, -2, 0},     {-1, 1, -1, 0},
    };
    RandomGenerator random(99);
    for (const auto& c : cases) {
        std::set<int> seen;
        // Allows 400 draws per possible value, which makes missing one of them extremely unlikely.
        for (int i = 0; i < 400 * (c.high - c.low + 1); ++i) {
            const int value = random.Range(c.min, c.max);
            ASSERT_GE(value, c.low) << c.min << ".." << c.max;
            ASSERT_LE(value, c.high) << c.min << ".." << c.max;
            seen.insert(value);
        }
        EXPECT_EQ(seen.size(), static_cast<size_t>(c.high - c.low + 1)) << c.min << ".." << c.max;
    }
}

TEST(Random, IntRangeIsRoughlyUniform) {
    RandomGenerator random(3);
    std::vector<int> counts(6);
    const int draws = 60000;
    for (int i = 0; i < draws; ++i) ++counts[random.Range(0, 6)];
    // Each count should be near 10000, with a standard deviation of about 91, so the margin of
    // 1000 catches only real bias.
    for (int count : counts) EXPECT_NEAR(count, draws / 6, draws / 60);
}

// Converting 0xFFFFFFFF to float rounds it up to 2^32, and scaling that by 10 would return the
// excluded 10.
TEST(Random, IntRangeAtTheLargestRawOutputStaysBelowMax) {
    RandomGenerator random;
    random.SetState(StateGiving(0xFFFFFFFFu));
    EXPECT_EQ(random.Range(0, 10), 9);
    random.SetState(StateGiving(0));
    EXPECT_EQ(random.Range(0, 10), 0);
}

// The width, 2^32 - 1, does not fit in an int, so max - min must not be computed in signed
// arithmetic.
TEST(Random, IntRangeOverTheWholeIntWidthStaysInside) {
    RandomGenerator random(8);
    bool sawNegative = false, sawPositive = false;
    for (int i = 0; i < 1000; ++i) {
        const int value = random.Range(INT32_MIN, INT32_MAX);
        EXPECT_NE(value, INT32_MAX);
        sawNegative = sawNegative || value < 0;
        sawPositive = sawPositive || value > 0;
    }
    EXPECT_TRUE(sawNegative && sawPositive);
}

TEST(Random, ValueAndFloatRangeReachBothEnds) {
    RandomGenerator random;
    random.SetState(StateGiving(0xFFFFFFFFu));
    EXPECT_EQ(random.value(), 1.0f);
    random.SetState(StateGiving(0));
    EXPECT_EQ(random.value(), 0.0f);

    const float ends[][2] = {{-2.5f, 7.25f}, {0.1f, 0.3f}, {-1e6f, 3.0f}, {5.0f, -5.0f}};
    for (const auto& range : ends) {
        random.SetState(StateGiving(0xFFFFFFFFu));
        // The end must be hit exactly, although min + (max - min) can round to a neighbour of max.
        // Reversed bounds run from the first to the second.
        EXPECT_EQ(random.Range(range[0], range[1]), range[1]);
        random.SetState(StateGiving(0));
        EXPECT_EQ(random.Range(range[0], range[1]), range[0]);
    }
}

TEST(Random, FloatRangeStaysInsideAndSpreadsOverIt) {
    RandomGenerator random(11);
    float lowest = 1e9f, highest = -1e9f;
    double sum = 0;
    for (int i = 0; i < 20000; ++i) {
        const float value = random.Range(-2.0f, 6.0f);
        ASSERT_GE(value, -2.0f);
        ASSERT_LE(value, 6.0f);
        lowest = std::fmin(lowest, value);
        highest = std::fmax(highest, value);
        sum += value;
    }
    EXPECT_LT(lowest, -1.99f);
    EXPECT_GT(highest, 5.99f);
    // The midpoint of -2 and 6 is 2; the mean of 20000 draws strays from it by about 0.016.
    EXPECT_NEAR(sum / 20000, 2.0, 0.1);
    EXPECT_EQ(random.Range(3.5f, 3.5f), 3.5f);
}

// A radius drawn evenly from 0 to 1 would put half the points within 0.5, not a quarter, and crowd
// the centre.
TEST(Random, InsideUnitCircleIsUniformInTheDisc) {
    RandomGenerator random(21);
    const int draws = 40000;
    int innerHalf = 0, upperRight = 0;
    for (int i = 0; i < draws; ++i) {
        const Vector2 p = random.insideUnitCircle();
        ASSERT_LE(p.magnitude(), 1.0f);
        if (p.magnitude() < 0.5f) ++innerHalf;  // a quarter of the area
        if (p.x > 0 && p.y > 0) ++upperRight;
    }
    EXPECT_NEAR(innerHalf / double(draws), 0.25, 0.015);
    EXPECT_NEAR(upperRight / double(draws), 0.25, 0.015);
}

// Volume grows with the cube of the radius, so the inner share is 0.5^3 = 0.125.
TEST(Random, InsideUnitSphereIsUniformInTheBall) {
    RandomGenerator random(22);
    const int draws = 40000;
    int innerHalf = 0, above = 0;
    for (int i = 0; i < draws; ++i) {
        const Vector3 p = random.insideUnitSphere();
        ASSERT_LE(p.magnitude(), 1.0f);
        if (p.magnitude() < 0.5f) ++innerHalf;  // an eighth of the volume
        if (p.z > 0) ++above;
    }
    EXPECT_NEAR(innerHalf / double(draws), 0.125, 0.01);
    EXPECT_NEAR(above / double(draws), 0.5, 0.015);
}

// Zero means alone would not prove an even spread: choosing the latitude angle evenly also
// averages to zero, but puts a third of the points above y = 0.5.
TEST(Random, OnUnitSphereHasLengthOneAndNoFavouredDirection) {
    RandomGenerator random(23);
    const int draws = 40000;
    double sumX = 0, sumY = 0, sumZ = 0;
    int nearPole = 0;
    for (int i = 0; i < draws; ++i) {
        const Vector3 p = random.onUnitSphere();
        ASSERT_NEAR(p.magnitude(), 1.0f, 1e-6f);
        sumX += p.x, sumY += p.y, sumZ += p.z;
        if (p.y > 0.5f) ++nearPole;  // a cap whose area is a quarter of the sphere
    }
    EXPECT_NEAR(sumX / draws, 0.0, 0.02);
    EXPECT_NEAR(sumY / draws, 0.0, 0.02);
    EXPECT_NEAR(sumZ / draws, 0.0, 0.02);
    EXPECT_NEAR(nearPole / double(draws), 0.25, 0.015);
}

}  // namespace
}  // namespace engine
