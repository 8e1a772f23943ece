/*
 * Checks that the cache keeps one array per length: a request for 4 leaves the array of 3 at its
 * address, still holding 42.
 */
#include "game/core/CachedArray.h"

#include <gtest/gtest.h>

namespace {

TEST(CachedArrayTest, TheSameLengthGivesTheSameArray) {
    CachedArray<int> cache;
    std::vector<int>& three = cache.GetArray(3);
    ASSERT_EQ(three.size(), 3u);
    three[1] = 42;
    std::vector<int>& four = cache.GetArray(4);
    EXPECT_EQ(four.size(), 4u);
    EXPECT_EQ(&cache.GetArray(3), &three);
    EXPECT_EQ(cache.GetArray(3)[1], 42);
}

}  // namespace
