// The mode bases: a value component announces every write, and a win condition reports only
// between the level's Init and Dispose.
#include <gtest/gtest.h>

#include <vector>

#include "game/flow/modes/AbstractModeWinConditionComponent.h"
#include "game/flow/modes/BaseValueModeComponent.h"
#include "tests/game/flow/modes/ModeTestScene.h"

class CounterModeComponent : public BaseValueModeComponent<int> {
public:
    static void Reflect(engine::TypeBuilder<CounterModeComponent>& t) { t.Base<BaseModeComponent>(); }
};

// A condition the test meets by hand; counts how often the level's Init reached it.
class ManualWinCondition : public AbstractModeWinConditionComponent {
public:
    void Meet() { OnConditionSatisfied(); }
    int inits = 0;
    static void Reflect(engine::TypeBuilder<ManualWinCondition>& t) {
        t.Base<AbstractModeWinConditionComponent>();
    }

protected:
    void OnInit() override { ++inits; }
};

namespace {

using ModeComponentsTest = mode_test::ModeTest;

TEST_F(ModeComponentsTest, WritingTheSameValueTwiceRaisesChangedTwice) {
    auto* counter = Make<CounterModeComponent>("Counter");
    std::vector<int> heard;
    counter->Changed.Subscribe([&](int v) { heard.push_back(v); });
    counter->SetValue(4);
    counter->SetValue(4);
    counter->SetValue(0);
    EXPECT_EQ(heard, (std::vector<int>{4, 4, 0}));
    EXPECT_EQ(counter->Value(), 0);
}

TEST_F(ModeComponentsTest, AConditionWinsOnlyBetweenInitAndDispose) {
    auto* condition = Make<ManualWinCondition>("Condition");
    int wins = 0;
    condition->Meet();  // before the level set its action
    EXPECT_EQ(wins, 0);
    EXPECT_FALSE(condition->HasWinAction());

    condition->Init([&] { ++wins; });
    condition->Meet();
    condition->Meet();  // a condition may report twice; the level sorts it out
    EXPECT_EQ(wins, 2);

    condition->Dispose();
    condition->Meet();
    EXPECT_EQ(wins, 2);
    EXPECT_FALSE(condition->HasWinAction());
}

TEST_F(ModeComponentsTest, EveryInitLetsTheConditionRefreshWhatItWatches) {
    auto* condition = Make<ManualWinCondition>("Condition");
    EXPECT_EQ(condition->inits, 0) << "creation alone is no Init";
    condition->Init([] {});
    condition->Dispose();
    condition->Init([] {});
    EXPECT_EQ(condition->inits, 2);
}

}  // namespace
