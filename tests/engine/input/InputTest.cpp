/*
 * Plays scripted touch, key and mouse events into the static Input state and checks what a reader
 * sees frame by frame. A test queues events on a ScriptedInput, by frame number or relative to
 * now, advances the world with Frame or Frames, and then reads Input. Queued events become visible
 * only once a frame has run, so that order matters. Input is shared static state, so the fixture
 * puts back the one setting that a test here turns off.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include "engine/input/ScriptedInput.h"
#include "engine/runtime/Time.h"
#include "tests/engine/core/MathExpect.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

class InputTest : public testing_support::TestWorld {
protected:
    void TearDown() override {
        // The switch is static and outlives the fixture; left off, it would take the simulated
        // touches away from later mouse tests.
        Input::simulateMouseWithTouches = true;
        TestWorld::TearDown();
    }
    // As a member it is built after the TestWorld base and destroyed before it, so it feeds Input
    // only while the world exists.
    ScriptedInput script;
};

TEST_F(InputTest, TouchBeginsMovesRestsAndEndsOnItsFrames) {
    script.At(1).TouchBegan(3, {100, 200});
    script.At(2).TouchMoved(3, {110, 220});
    // Frame 3 has no event, yet the finger is still down, so it must show as Stationary with the
    // position of frame 2. The end brings its own movement: 250 - 220 = 30.
    script.At(4).TouchEnded(3, {110, 250});
    struct Expected {
        TouchPhase phase;
        Vector2 position;
        Vector2 delta;
    };
    const Expected frames[] = {
        {TouchPhase::Began, {100, 200}, {0, 0}},
        {TouchPhase::Moved, {110, 220}, {10, 20}},
        {TouchPhase::Stationary, {110, 220}, {0, 0}},
        {TouchPhase::Ended, {110, 250}, {0, 30}},
    };
    for (const auto& e : frames) {
        Frame();
        SCOPED_TRACE("frame " + std::to_string(Time::frameCount));
        ASSERT_EQ(Input::touchCount(), 1);
        Touch t = Input::GetTouch(0);
        EXPECT_EQ(t.fingerId, 3);
        EXPECT_EQ(t.phase, e.phase);
        EXPECT_TRUE(Near(t.position, e.position));
        EXPECT_TRUE(Near(t.deltaPosition, e.delta));
    }
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, MoveDeltaTimeIsTheTimeSinceTheLastChange) {
    script.At(1).TouchBegan(0, {0, 0});
    script.At(4).TouchMoved(0, {0, 30});
    Frames(4);
    // Began on frame 1 and moved on frame 4: three frames of 1/60 s, so 0.05 s and not the length
    // of the last frame alone.
    EXPECT_NEAR(Input::GetTouch(0).deltaTime, 3.0f / 60.0f, 1e-4f);
}

TEST_F(InputTest, TouchThatBeginsAndEndsInOneFrameShowsBothPhases) {
    // A touch shows one phase per frame, so the end waits for the next frame. Otherwise code that
    // polls once a frame would miss the start.
    script.Next().TouchBegan(0, {50, 50}).TouchEnded(0, {50, 50});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TwoFingersAreTrackedApart) {
    script.Next().TouchBegan(0, {10, 10}).TouchBegan(1, {300, 300});
    script.After(2).TouchMoved(1, {320, 300}).TouchCanceled(0);
    Frames(2);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    EXPECT_TRUE(Near(Input::GetTouch(1).deltaPosition, {20, 0}));
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    // The index is a place in the current list, not a finger: once finger 0 is gone, finger 1
    // moves down to index 0.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
}

TEST_F(InputTest, QuickTapsAtOnePlaceCountUp) {
    script.At(1).Tap({200, 200});
    // About 5.4 units away and four frames after the first tap, which still counts as the same
    // place.
    script.At(5).Tap({205, 198});
    script.At(9).Tap({400, 400});  // somewhere else: a new first tap
    Frame();
    EXPECT_EQ(Input::GetTouch(0).tapCount, 1);
    Frames(4);
    EXPECT_EQ(Input::GetTouch(0).tapCount, 2);
    Frames(4);
    EXPECT_EQ(Input::GetTouch(0).tapCount, 1);
}

TEST_F(InputTest, KeyDownAndUpHoldForOneFrameOnly) {
    script.At(1).KeyDown(KeyCode::Space);
    script.At(3).KeyUp(KeyCode::Space);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    // GetKeyDown and GetKeyUp mark the change, GetKey the state: already true in the down frame
    // and already false in the up frame.
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::anyKeyDown());
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::anyKeyDown());
    EXPECT_TRUE(Input::anyKey());
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    Frame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::anyKey());
}

TEST_F(InputTest, PressedKeyIsDownOneFrameAndUpTheNext) {
    script.Next().PressKey(KeyCode::Escape).Text("hi");
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_EQ(Input::inputString(), "hi");
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_EQ(Input::inputString(), "");
}

TEST_F(InputTest, MouseActsAsFingerZero) {
    script.At(1).MouseDown(0, {100, 100});
    script.At(2).MouseMove({130, 140});
    script.At(3).MouseUp(0, {130, 140});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Mouse0));
    EXPECT_TRUE(Near(Vector2(Input::mousePosition()), {100, 100}));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frame();
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_TRUE(Near(Input::GetTouch(0).deltaPosition, {30, 40}));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputTest, OtherButtonsAndMovesWithoutAButtonAreNoTouch) {
    // Set here so that a count of zero touches cannot come from the switch being off.
    Input::simulateMouseWithTouches = true;
    script.Next().MouseMove({10, 10}).MouseDown(1, {10, 10});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, MouseIsNoTouchWhenSimulationIsOff) {
    Input::simulateMouseWithTouches = false;
    script.Next().Click({10, 10});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, ClickInOneFrameIsDownThenUp) {
    script.Next().Click({10, 10});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputTest, DragMovesEvenlyAndEndsAtTheTarget) {
    // Five frames in all: the press, three moves of 90 / 3 = 30 each, and the release.
    script.Next().Drag(0, {0, 0}, {90, 0}, 3);
    Frame();
    for (float x : {30.0f, 60.0f, 90.0f}) {
        Frame();
        EXPECT_TRUE(Near(Input::GetTouch(0).position, {x, 0}));
        EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    }
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(script.pendingCount(), 0);
}

TEST_F(InputTest, PastFramesPlayInTheComingOne) {
    Frames(3);
    // Frame 1 has already passed, so the event plays on frame 4 instead of being dropped.
    script.At(1).KeyDown(KeyCode::F1);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::F1));
}

TEST_F(InputTest, ResetForgetsEverything) {
    script.Next().KeyDown(KeyCode::A).TouchBegan(0, {1, 1});
    Frame();
    World::Reset();
    // Read without another frame: the reset itself must clear the held key and touch, for which no
    // up or end event was queued.
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TouchOutOfRangeIsAnErrorNotACrash) {
    Touch t = Input::GetTouch(4);
    // Zero is also a real finger's id, so the logged error is what tells a bad index apart.
    EXPECT_EQ(t.fingerId, 0);
    ASSERT_FALSE(log.entries().empty());
    EXPECT_EQ(log.entries().back().level, LogLevel::Error);
}

TEST_F(InputTest, ScriptStopsFeedingOnceGone) {
    {
        ScriptedInput temporary;
        temporary.Next().KeyDown(KeyCode::B);
    }
    Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::B));
}

}  // namespace
}  // namespace engine
