// A budget of throws: each throw takes one, the last one runs the end reactions.
#include "game/flow/modes/ThrowsCountModeComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/flow/modes/ModeTestScene.h"

namespace {

using Events = std::vector<std::string>;

// Builds a throw budget with MakeThrows, spends it through the scene's Throw, and writes its
// Changed and OnCounterEnd signals into one shared list. Because both kinds of signal land in that
// list, a single comparison checks the values, how often they came and their order.
class ThrowsCountModeComponentTest : public mode_test::ModeTest {
protected:
    ThrowsCountModeComponent* MakeThrows(int initValue) {
        return Make<ThrowsCountModeComponent>("Level", [&](ThrowsCountModeComponent* t) {
            t->initValue = initValue;
            t->Changed.Subscribe([this](int left) { heard.push_back("Changed " + std::to_string(left)); });
            t->OnCounterEnd.AddListener([this] { heard.push_back("End"); });
        });
    }
    Events heard;
};

TEST_F(ThrowsCountModeComponentTest, TheLastThrowRunsTheEndReactionsAndLaterThrowsChangeNothing) {
    auto* throws = MakeThrows(3);
    EXPECT_EQ(throws->InitValue(), 3);
    // Two throws more than the budget of 3: the list starts with the full 3, steps down to 0 with
    // End after it, and the extra two add nothing.
    for (int i = 0; i < 5; ++i) Throw();
    EXPECT_EQ(heard, (Events{"Changed 3", "Changed 2", "Changed 1", "Changed 0", "End"}));
    EXPECT_EQ(throws->Value(), 0);
}

TEST_F(ThrowsCountModeComponentTest, NoBudgetMeansNoEndReactions) {
    MakeThrows(0);
    Throw();
    EXPECT_EQ(heard, (Events{"Changed 0"}));
}

TEST_F(ThrowsCountModeComponentTest, ThrowsWhileSwitchedOffAreNotCounted) {
    auto* throws = MakeThrows(2);
    throws->SetEnabled(false);
    Throw();
    throws->SetEnabled(true);
    Throw();
    EXPECT_EQ(heard, (Events{"Changed 2", "Changed 1"}));
}

}  // namespace
