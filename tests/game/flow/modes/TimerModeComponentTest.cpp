// The countdown runs on game time, one Changed per second, then Ended.
#include "game/flow/modes/TimerModeComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Time.h"
#include "game/world/objects/SceneEvent.h"
#include "tests/game/flow/modes/ModeTestScene.h"

namespace {

using Events = std::vector<std::string>;

// Starts, pauses, stops and restarts a countdown while the test advances game time by hand in
// fixed frames. MakeTimer hooks Changed and Ended up to one shared list of strings, so the
// comparisons cover order as well as values. It leaves the timer idle, and a test has to call
// StartTimer, directly or through a scene event, before seconds count.
class TimerModeComponentTest : public mode_test::ModeTest {
protected:
    TimerModeComponent* MakeTimer(int seconds) {
        return Make<TimerModeComponent>("Level", [&](TimerModeComponent* t) {
            t->timerInSeconds = seconds;
            t->Changed.Subscribe([this](int left) { heard.push_back("Changed " + std::to_string(left)); });
            t->Ended.Subscribe([this] { heard.push_back("Ended"); });
        });
    }
    // Game seconds in frames of 1/8 s, which add up without rounding.
    static void Seconds(float s) { Frames(static_cast<int>(s * 8.0f + 0.5f), 0.125f); }
    Events heard;
};

TEST_F(TimerModeComponentTest, CountsDownOneSecondAtATimeThenEnds) {
    auto* timer = MakeTimer(3);
    EXPECT_TRUE(heard.empty()) << "nothing runs until it is started";
    timer->StartTimer();
    EXPECT_EQ(heard, (Events{"Changed 3"}));
    // 1.0 * 8 + 0.5 truncates to 8 frames of 0.125 s, exactly one second, so the first tick falls
    // due on the last of them.
    Seconds(1.0f);
    EXPECT_EQ(heard.back(), "Changed 2");
    Seconds(2.0f);
    EXPECT_EQ(heard, (Events{"Changed 3", "Changed 2", "Changed 1", "Changed 0", "Ended"}));
    EXPECT_EQ(timer->SecondsToEnd(), 0);
    EXPECT_FALSE(timer->IsRunning());
}

TEST_F(TimerModeComponentTest, AZeroTimerEndsAtOnce) {
    MakeTimer(0)->StartTimer();
    EXPECT_EQ(heard, (Events{"Changed 0", "Ended"}));
}

TEST_F(TimerModeComponentTest, StandsStillWhilePaused) {
    auto* timer = MakeTimer(2);
    timer->StartTimer();
    // The 40 frames still run, but at scale 0 they add no game time. The scale is global, so it
    // has to go back to 1 before the countdown can finish.
    engine::Time::timeScale = 0.0f;
    Seconds(5.0f);
    EXPECT_EQ(heard, (Events{"Changed 2"}));
    engine::Time::timeScale = 1.0f;
    Seconds(2.0f);
    EXPECT_EQ(heard, (Events{"Changed 2", "Changed 1", "Changed 0", "Ended"}));
}

TEST_F(TimerModeComponentTest, StopTimerStopsTheCountdown) {
    auto* timer = MakeTimer(3);
    timer->StartTimer();
    Seconds(1.0f);
    timer->StopTimer();
    Seconds(5.0f);
    EXPECT_EQ(heard, (Events{"Changed 3", "Changed 2"}));
    EXPECT_EQ(timer->SecondsToEnd(), 2);
}

TEST_F(TimerModeComponentTest, StartingAgainStartsOverWithOneCountdown) {
    auto* timer = MakeTimer(2);
    timer->StartTimer();
    Seconds(1.0f);
    timer->StartTimer();
    // Drops what both starts reported. From here a countdown surviving from the first start would
    // show up as extra events.
    heard.clear();
    Seconds(1.0f);
    EXPECT_EQ(heard, (Events{"Changed 1"}));
    Seconds(1.0f);
    EXPECT_EQ(heard, (Events{"Changed 1", "Changed 0", "Ended"}));
}

TEST_F(TimerModeComponentTest, SettingTheSecondsRaisesChanged) {
    auto* timer = MakeTimer(3);
    // The timer was never started, so the event comes from the setter itself and not from a tick.
    timer->SetSecondsToEnd(7);
    EXPECT_EQ(heard, (Events{"Changed 7"}));
    EXPECT_EQ(timer->SecondsToEnd(), 7);
}

TEST_F(TimerModeComponentTest, ReactionsSetInTheEditorStartAndStopIt) {
    auto* timer = MakeTimer(2);
    SceneEvent start, stop;
    // The calls are bound by method name as text, so renaming StartTimer or StopTimer must be
    // matched here and in scenes that name them.
    start.AddPersistentCall(timer, "StartTimer");
    stop.AddPersistentCall(timer, "StopTimer");
    start.Invoke();
    EXPECT_TRUE(timer->IsRunning());
    stop.Invoke();
    EXPECT_FALSE(timer->IsRunning());
    EXPECT_EQ(heard, (Events{"Changed 2"}));
}

}  // namespace
