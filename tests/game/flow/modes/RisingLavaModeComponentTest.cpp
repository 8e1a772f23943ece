// The lava's countdown on game time, its rise up to the top speed and its stop.
#include "game/flow/modes/RisingLavaModeComponent.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/runtime/Time.h"
#include "tests/game/flow/modes/ModeTestScene.h"

namespace {

// Runs the lava through countdown, speeding up, slowing down and failure by stepping game frames.
// StartTimer counts down and then starts the move by itself, while StartMove skips the countdown.
// The fixture collects timer values in `ticks` and move starts in `starts`, and reads the height
// from the lava object. Since movement happens in frames, a test has to step time before it looks
// at speed or height.
class RisingLavaModeComponentTest : public mode_test::ModeTest {
protected:
    RisingLavaModeComponent* MakeLava(int timer = 5, bool withLava = true) {
        engine::Transform* lavaObject = withLava ? engine::GameObject::Create("Lava")->transform() : nullptr;
        // Kept for Height(), which must not be called when the lava object was left out or has
        // been destroyed.
        lava = lavaObject;
        return Make<RisingLavaModeComponent>("Level", [&](RisingLavaModeComponent* l) {
            // The timer, the lava and both listeners are in place before the component is created,
            // so no early event is missed.
            l->SetTimer(timer);
            l->lavaTransform = lavaObject;
            l->TimerChanged.Subscribe([this](int left) { ticks.push_back(left); });
            l->MoveStarted.Subscribe([this] { ++starts; });
        });
    }
    // Game seconds in frames of 1/8 s, which add up without rounding.
    static void Seconds(float s, float dt = 0.125f) { Frames(static_cast<int>(s / dt + 0.5f), dt); }
    float Height() const { return lava->position().y; }

    engine::Transform* lava = nullptr;
    std::vector<int> ticks;
    int starts = 0;
};

TEST_F(RisingLavaModeComponentTest, TheCountdownShowsEachSecondDownToMinusOneThenTheLavaMoves) {
    auto* mode = MakeLava(5);
    mode->StartTimer();
    // 5 s are 40 frames. The first tick comes after one second and shows 4, so a timer of 5
    // reaches 0 at 5 s and -1 at 6 s, one second more than its number.
    Seconds(5.0f);
    EXPECT_EQ(ticks, (std::vector<int>{4, 3, 2, 1, 0}));
    EXPECT_FALSE(mode->IsMoving()) << "0 is shown for a whole second";
    Seconds(1.0f);
    EXPECT_EQ(ticks.back(), -1);
    EXPECT_TRUE(mode->IsMoving());
    EXPECT_EQ(starts, 1);
}

TEST_F(RisingLavaModeComponentTest, ASecondCountdownDoesNotTakeTwoSecondsAtATime) {
    auto* mode = MakeLava(3);
    mode->StartTimer();
    Seconds(0.5f);
    mode->StartTimer();
    // One countdown fits two ticks into these 2 s. Two running side by side on the same counter
    // would take it down twice per second and leave more than 2 and 1 in the list.
    Seconds(2.0f);
    EXPECT_EQ(ticks, (std::vector<int>{2, 1}));
}

TEST_F(RisingLavaModeComponentTest, ATimerBelowZeroStartsTheLavaAtOnceWithoutATick) {
    auto* mode = MakeLava(-1);
    mode->StartTimer();
    EXPECT_TRUE(ticks.empty());
    EXPECT_TRUE(mode->IsMoving());
}

TEST_F(RisingLavaModeComponentTest, TheLavaSpeedsUpToItsTopSpeedAndKeepsIt) {
    auto* mode = MakeLava();
    mode->StartMove();
    const float dt = 1.0f / 60.0f;
    Frames(20, dt);  // a third of a second at 0.3 per second squared
    EXPECT_NEAR(mode->Speed(), 0.1f, 1e-4f);
    // Half of 0.3 times (1/3 s) squared is 0.0167. The wide tolerance leaves room for adding the
    // rise up frame by frame instead of exactly.
    EXPECT_NEAR(Height(), 0.0167f, 0.001f);
    const float before = Height();
    Frames(60, dt);
    EXPECT_FLOAT_EQ(mode->Speed(), 0.1f) << "never above the top speed";
    EXPECT_NEAR(Height() - before, 0.1f, 1e-4f);
}

TEST_F(RisingLavaModeComponentTest, StoppingSlowsDownAtTheSameRateAndStops) {
    auto* mode = MakeLava();
    mode->StartMove();
    Seconds(2.0f, 1.0f / 60.0f);
    mode->StopMove();
    Frames(10, 1.0f / 60.0f);
    // Each frame takes off 0.3 / 60 = 0.005, so ten frames bring 0.1 down to 0.05. Ten more would
    // reach zero; the further ten check that the speed stays there and does not turn negative.
    EXPECT_NEAR(mode->Speed(), 0.05f, 1e-4f);
    Frames(20, 1.0f / 60.0f);
    EXPECT_EQ(mode->Speed(), 0.0f);
    const float still = Height();
    Seconds(2.0f);
    EXPECT_EQ(Height(), still);
}

TEST_F(RisingLavaModeComponentTest, AStartWhileSlowingDownSpeedsTheSameRiseUpAgain) {
    auto* mode = MakeLava();
    mode->StartMove();
    Seconds(1.0f, 1.0f / 60.0f);
    mode->StopMove();
    // Six frames take the speed from 0.1 to 0.07, so the lava is still moving when the second
    // start arrives. Two rises running together would cover 0.2 in the measured second.
    Frames(6, 1.0f / 60.0f);
    mode->StartMove();
    EXPECT_EQ(starts, 2);
    Seconds(1.0f, 1.0f / 60.0f);
    const float before = Height();
    Frames(60, 1.0f / 60.0f);
    EXPECT_NEAR(Height() - before, 0.1f, 1e-4f) << "one rise, not two at top speed each";
}

TEST_F(RisingLavaModeComponentTest, PausingFreezesCountdownAndLava) {
    auto* mode = MakeLava(1);
    mode->StartTimer();
    // A timer of 1 shows 0 after 1 s and -1 after 2 s, so the lava has been rising for half a
    // second when time is stopped.
    Seconds(2.5f);
    ASSERT_TRUE(mode->IsMoving());
    const float height = Height();
    engine::Time::timeScale = 0.0f;
    Seconds(5.0f);
    EXPECT_EQ(Height(), height);
    engine::Time::timeScale = 1.0f;
    Seconds(0.5f);
    EXPECT_GT(Height(), height);
}

TEST_F(RisingLavaModeComponentTest, AMissingLavaObjectIsReportedAndNothingMoves) {
    auto* mode = MakeLava(0, false);
    // A timer of 0 runs out after one second. The start then finds no lava, and MoveStarted is not
    // raised.
    mode->StartTimer();
    Seconds(2.0f);
    EXPECT_FALSE(mode->IsMoving());
    EXPECT_EQ(starts, 0);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "[RisingLavaModeComponent] no lava object to raise on Level"));
}

TEST_F(RisingLavaModeComponentTest, ALavaObjectDestroyedWhileRisingEndsTheRiseWithAnError) {
    auto* mode = MakeLava();
    mode->StartMove();
    Frames(3);
    // The rise is under way when its object goes away, so the component has to notice during a
    // later frame and end the move itself.
    engine::Destroy(lava->gameObject());
    Frames(3);
    EXPECT_FALSE(mode->IsMoving());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the lava object of Level is gone"));
}

}  // namespace
