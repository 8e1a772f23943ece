// Won after a number of sticks; the count restarts whenever the condition is switched on.
#include "game/flow/modes/StuckCountWinModeComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/flow/modes/ModeTestScene.h"

namespace {

using Events = std::vector<std::string>;

// Counts sticks towards a win and checks the exact order of what is announced. Activation,
// progress and the win action all write into `heard`, so one list shows both the events and their
// sequence. The listeners are attached before the condition is switched on, because Activated is
// raised at that moment, and Init hands over the win action afterwards.
class StuckCountWinModeComponentTest : public mode_test::ModeTest {
protected:
    StuckCountWinModeComponent* MakeCondition(int countToWin) {
        auto* condition = Make<StuckCountWinModeComponent>("Level", [&](StuckCountWinModeComponent* c) {
            c->countToWin = countToWin;
            c->Activated.Subscribe([this] { heard.push_back("Activated"); });
            c->ProgressChanged.Subscribe(
                [this](int done) { heard.push_back("Progress " + std::to_string(done)); });
        });
        condition->Init([this] { heard.push_back("Win"); });
        return condition;
    }
    Events heard;
};

TEST_F(StuckCountWinModeComponentTest, TheThirdOfThreeSticksWinsAndLaterSticksOnlyReportAgain) {
    auto* condition = MakeCondition(3);
    EXPECT_EQ(condition->TasksCount(), 3);
    Stick();
    Bounce();
    Stick();
    Stick();
    Stick();
    // The bounce adds nothing. The third stick reports its progress before it wins; the fourth
    // wins again but leaves the counter at 3 and raises no progress.
    EXPECT_EQ(heard, (Events{"Activated", "Progress 1", "Progress 2", "Progress 3", "Win", "Win"}));
    EXPECT_EQ(condition->Counter(), 3);
}

TEST_F(StuckCountWinModeComponentTest, NoSticksNeededWinsOnTheFirstWithoutProgress) {
    MakeCondition(0);
    Bounce();
    Stick();
    // The target of 0 is already met, but nothing is won until a stick arrives. The bounce before
    // it does not trigger the win.
    EXPECT_EQ(heard, (Events{"Activated", "Win"}));
}

TEST_F(StuckCountWinModeComponentTest, SwitchingItOffAndOnStartsCountingAgain) {
    auto* condition = MakeCondition(2);
    Stick();
    condition->SetEnabled(false);
    Stick();  // not heard while off
    condition->SetEnabled(true);
    Stick();
    // Had the count survived the pause, the last stick would have been the second of two and
    // brought Progress 2 and a win.
    EXPECT_EQ(heard, (Events{"Activated", "Progress 1", "Activated", "Progress 1"}));
    EXPECT_EQ(condition->Counter(), 1);
}

}  // namespace
