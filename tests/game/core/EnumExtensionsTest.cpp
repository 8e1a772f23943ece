/*
 * Specialises EnumStringValues for a small test enum and checks which text ToStringValue returns
 * for its members and for a number outside them.
 */
#include "game/core/EnumExtensions.h"

#include <gtest/gtest.h>

enum class TestPlacement { Revive = 0, DoubleReward = 1, Cheats = 5 };

template <>
struct EnumStringValues<TestPlacement> {
    static constexpr EnumStringValue<TestPlacement> members[] = {
        {TestPlacement::Revive, "Revive", "revive_ad"},
        {TestPlacement::DoubleReward, "DoubleReward", "double_reward"},
        {TestPlacement::Cheats, "Cheats"},
    };
};

namespace {

TEST(EnumExtensionsTest, TheStringValueElseTheMemberName) {
    EXPECT_EQ(EnumExtensions::ToStringValue(TestPlacement::Revive), "revive_ad");
    EXPECT_EQ(EnumExtensions::ToStringValue(TestPlacement::DoubleReward), "double_reward");
    EXPECT_EQ(EnumExtensions::ToStringValue(TestPlacement::Cheats), "Cheats");
    // No member has the value 9, so the cast value comes back as its decimal digits.
    EXPECT_EQ(EnumExtensions::ToStringValue(static_cast<TestPlacement>(9)), "9");
}

}  // namespace
