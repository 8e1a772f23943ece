// Won one frame after the last target died; empty entries count as done.
#include "game/flow/modes/KillTargetsWinModeComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/world/objects/DamageData.h"
#include "tests/game/flow/modes/ModeTestScene.h"

namespace {

using Events = std::vector<std::string>;

// The fixture holds two live targets with 10 health each and a log of what the condition raises,
// in order, so a test compares the whole sequence instead of single flags.
class KillTargetsWinModeComponentTest : public mode_test::ModeTest {
protected:
    void SetUp() override {
        ModeTest::SetUp();
        a = MakeTarget("A");
        b = MakeTarget("B");
    }
    DamagableObject* MakeTarget(const char* name, bool active = true) {
        auto* target = Make<DamagableObject>(name, [](DamagableObject* t) { t->SetMaxHealth(10); });
        target->gameObject()->SetActive(active);
        return target;
    }
    // The handlers are attached in the setup callback and Init comes last, so the log starts with
    // Activated, and Win reaches it through the callback given to Init.
    KillTargetsWinModeComponent* MakeCondition(std::vector<engine::Ref<DamagableObject>> targets) {
        auto* condition = Make<KillTargetsWinModeComponent>("Level", [&](KillTargetsWinModeComponent* c) {
            c->targets = targets;
            c->Activated.Subscribe([this] { heard.push_back("Activated"); });
            c->ProgressChanged.Subscribe(
                [this](int done) { heard.push_back("Progress " + std::to_string(done)); });
        });
        condition->Init([this] { heard.push_back("Win"); });
        return condition;
    }

    DamagableObject* a = nullptr;
    DamagableObject* b = nullptr;
    Events heard;
};

TEST_F(KillTargetsWinModeComponentTest, TheLastDeathWinsOneFrameLater) {
    auto* condition = MakeCondition({a, nullptr, b});
    // The null entry counts as a task and as done: once a is dead that makes 2 of 3, which is why
    // "Progress 1" is not heard.
    EXPECT_EQ(condition->TasksCount(), 3);
    a->Kill();
    Frames(2);
    EXPECT_EQ(heard, (Events{"Activated", "Progress 2"}));
    b->Kill();
    // Progress is raised within Kill itself; only the win waits for the next frame.
    EXPECT_EQ(heard.back(), "Progress 3");
    Frame();
    EXPECT_EQ(heard, (Events{"Activated", "Progress 2", "Progress 3", "Win"}));
}

TEST_F(KillTargetsWinModeComponentTest, ATargetHealedBeforeTheNextFrameHoldsTheWinBack) {
    MakeCondition({a});
    a->Kill();
    a->SetHealth(5);  // revived within the frame
    // The count reached 1 of 1, yet the target is alive again at 5 health when the next frame
    // comes, so no Win follows.
    Frames(3);
    EXPECT_EQ(heard, (Events{"Activated", "Progress 1"}));
}

TEST_F(KillTargetsWinModeComponentTest, SwitchingItOnSwitchesTheTargetsOn) {
    DamagableObject* hidden = MakeTarget("Hidden", false);
    ASSERT_FALSE(hidden->gameObject()->activeSelf());
    // The test does not activate the hidden target itself, so the condition has to do it, passing
    // over the null entry beside it.
    MakeCondition({hidden, nullptr});
    EXPECT_TRUE(hidden->gameObject()->activeSelf());
    EXPECT_TRUE(hidden->IsAlive());
}

TEST_F(KillTargetsWinModeComponentTest, DeathsWhileSwitchedOffAreNotHeard) {
    auto* condition = MakeCondition({a, b});
    // Activated is already in the log by now, so it stays the only entry: the deaths bring neither
    // progress nor a win.
    condition->SetEnabled(false);
    a->Kill();
    b->Kill();
    Frames(2);
    EXPECT_EQ(heard, (Events{"Activated"}));
}

}  // namespace
