/*
 * Runs a DifficultyLevelActivator over chunk levels and checks when its object is shown. Each
 * table row gives a condition, the activator's own difficulty and a string of expected states, one
 * character per level. A separate test covers chunk levels outside 0 to 6.
 */
#include "game/flow/level/DifficultyLevelActivator.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/runtime/GameObject.h"
#include "tests/support/CaseName.h"
#include "tests/support/TestWorld.h"

namespace {

struct ConditionCase {
    ConditionType condition;
    int difficulty;
    const char* activeFor;  // chunk levels 0..6, '1' where the object shows
};

class DifficultyLevelActivatorTest : public testing_support::TestWorld,
                                     public ::testing::WithParamInterface<ConditionCase> {};

// One object goes through all seven levels, so it must be able to come back after being hidden:
// NotEqual 2 gives "1101111", off at level 2 and on again at 3.
TEST_P(DifficultyLevelActivatorTest, ShowsItsObjectExactlyWhereTheConditionHolds) {
    auto* activator = engine::GameObject::Create("Platform")->AddComponent<DifficultyLevelActivator>();
    activator->condition = GetParam().condition;
    activator->difficulty = GetParam().difficulty;
    std::string shown;
    for (int level = 0; level <= 6; ++level) {
        activator->UpdateState(level);
        shown += activator->gameObject()->activeSelf() ? '1' : '0';
        // The query and the object's state must agree at each level.
        EXPECT_EQ(activator->IsConditionSatisfied(level), activator->gameObject()->activeSelf());
    }
    EXPECT_EQ(shown, GetParam().activeFor);
}

// An own difficulty of 9 counts as 6, so Equal matches only the last level. One of -5 counts as 0,
// and no level is less than that. The condition value 9 holds nowhere, so the object stays hidden.
INSTANTIATE_TEST_SUITE_P(Table, DifficultyLevelActivatorTest,
                         ::testing::Values(ConditionCase{ConditionType::Equal, 2, "0010000"},
                                           ConditionCase{ConditionType::NotEqual, 2, "1101111"},
                                           ConditionCase{ConditionType::Less, 3, "1110000"},
                                           ConditionCase{ConditionType::LessOrEqual, 3, "1111000"},
                                           ConditionCase{ConditionType::Greater, 3, "0000111"},
                                           ConditionCase{ConditionType::GreaterOrEqual, 3, "0001111"},
                                           ConditionCase{ConditionType::Equal, 9,
                                                         "0000001"},  // the own difficulty is clamped
                                           ConditionCase{ConditionType::Less, -5, "0000000"},
                                           ConditionCase{static_cast<ConditionType>(9), 3, "0000000"}),
                         [](const auto& info) {
                             // Test names must be unique, so no two rows may share both condition
                             // and difficulty.
                             return testing_support::CaseName("condition",
                                                              static_cast<int>(info.param.condition),
                                                              "difficulty", info.param.difficulty);
                         });

// Has its own fixture because it takes no table row and should run once.
class ActivatorClampTest : public testing_support::TestWorld {};

TEST_F(ActivatorClampTest, ChunkLevelsOutsideTheRangeReadAsTheirEnds) {
    auto* activator = engine::GameObject::Create("Platform")->AddComponent<DifficultyLevelActivator>();
    activator->condition = ConditionType::Equal;
    activator->difficulty = 0;
    EXPECT_TRUE(activator->IsConditionSatisfied(-3));
    activator->difficulty = 6;
    EXPECT_TRUE(activator->IsConditionSatisfied(12));
    // 5 is inside the range and must stay 5, not be pulled to the end.
    EXPECT_FALSE(activator->IsConditionSatisfied(5));
}

}  // namespace
