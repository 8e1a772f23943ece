// The holdable button, the hold-time trigger and the drag threshold by screen density.
#include "engine/render/Screen.h"
#include "game/ui/controls/DragThresholdCorrector.h"
#include "game/ui/controls/HoldTimeEventTrigger.h"
#include "game/ui/controls/HoldableButton.h"
#include "tests/game/ui/controls/ControlsTestScene.h"

namespace controls_test {
namespace {

using Heard = std::vector<std::string>;
constexpr Vector2 kAt{200, 300};
// Far outside the control, which spans x from 150 to 250, so a touch moved here has left it.
constexpr Vector2 kOff{600, 300};

class HoldTriggersTest : public ControlsTest {};

TEST_F(HoldTriggersTest, AHeldButtonReportsThePressEveryFrameOfTheHoldAndOneRelease) {
    auto* button = MakeControl<HoldableButton>("Hold", kAt);
    int holds = 0;
    Vector2 down;
    button->Down.Subscribe([&](Vector2 at) { down = at; });
    button->Hold.Subscribe([&] { ++holds; });
    button->Released.Subscribe([this] { heard.push_back("released"); });

    // Off the centre on purpose: Down must pass on where the finger is, not where the button is.
    script.Next().TouchBegan(0, {210, 290});
    Frames(5);
    EXPECT_EQ(down, Vector2(210, 290));
    EXPECT_TRUE(button->IsHolding());
    // Five frames give five reports, so the frame of the press counts as the first. The release
    // frame and the two after it add none, as the same count at the end shows.
    EXPECT_EQ(holds, 5);

    script.Next().TouchEnded(0, {210, 290});
    Frames(3);
    EXPECT_EQ(heard, (Heard{"released"})) << "the lift and the leave end one hold";
    EXPECT_EQ(holds, 5);
}

TEST_F(HoldTriggersTest, LeavingTheButtonReleasesItAndDisablingEndsTheHoldSilently) {
    auto* button = MakeControl<HoldableButton>("Hold", kAt);
    button->Released.Subscribe([this] { heard.push_back("released"); });

    script.Next().TouchBegan(0, kAt);
    // The touch begins in the first coming frame and slides off in the second, with the finger
    // still down.
    script.After(2).TouchMoved(0, kOff);
    Frames(2);
    EXPECT_EQ(heard, (Heard{"released"}));
    EXPECT_FALSE(button->IsHolding());

    // Finger 0 lifts outside while finger 1 presses the button in the same frame, so the new hold
    // must not be ended by the old finger.
    script.Next().TouchEnded(0, kOff).TouchBegan(1, kAt);
    Frame();
    ASSERT_TRUE(button->IsHolding());
    button->SetEnabled(false);
    EXPECT_FALSE(button->IsHolding());
    // Still the one entry from the slide: neither the late lift of finger 0 nor the disabling adds
    // another.
    EXPECT_EQ(heard.size(), 1u);
}

class HoldTimeTest : public HoldTriggersTest {
protected:
    HoldTimeEventTrigger* MakeTrigger(float seconds) {
        auto* trigger = MakeControl<HoldTimeEventTrigger>("HoldTime", kAt);
        trigger->holdTimer = seconds;
        trigger->TimerEnded.Subscribe([this] { heard.push_back("ended"); });
        return trigger;
    }
};

TEST_F(HoldTimeTest, APressHeldTheWholeTimeFiresOnceOnRealTime) {
    MakeTrigger(0.5f);
    // Scaled time stands still from here on, so the timer can end only if it counts real time.
    engine::Time::timeScale = 0.0f;
    script.Next().TouchBegan(0, kAt);
    // 29 frames are 0.48 s and 31 are 0.52 s, which leaves a frame on either side of the 0.5 s
    // mark for rounding. The 60 frames after that would be enough for two more rounds if the timer
    // repeated.
    Frames(29);
    EXPECT_TRUE(heard.empty());
    Frames(2);
    EXPECT_EQ(heard, (Heard{"ended"}));
    Frames(60);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(HoldTimeTest, AReleaseJustBeforeTheTimeFiresNothing) {
    MakeTrigger(0.5f);
    script.Next().TouchBegan(0, kAt);
    Frames(49, 0.01f);  // the press in the first of them: released 0.01 s before the time
    script.Next().TouchEnded(0, kAt);
    // Another full second, in which a timer that the release had not cancelled would fire.
    Frames(100, 0.01f);
    EXPECT_TRUE(heard.empty());
}

TEST_F(HoldTimeTest, LeavingTheElementOrResetCancels) {
    HoldTimeEventTrigger* trigger = MakeTrigger(0.2f);
    script.Next().TouchBegan(0, kAt);
    // The finger leaves in the third frame, at about 0.05 s of the 0.2 s; the 30 frames run are
    // 0.5 s, so a timer still counting would end.
    script.After(3).TouchMoved(0, kOff);
    Frames(30);
    EXPECT_TRUE(heard.empty());

    script.Next().TouchEnded(0, kOff).TouchBegan(1, kAt);
    Frames(2);
    // Finger 1 stays down after this, so the test also shows that a press already under way does
    // not start the timer again.
    trigger->Reset();
    Frames(30);
    EXPECT_TRUE(heard.empty());
}

// A screen density and the drag threshold in whole pixels expected for it.
struct DensityCase {
    float dpi;
    int pixels;
};

class DragThresholdTest : public HoldTriggersTest, public ::testing::WithParamInterface<DensityCase> {};

TEST_P(DragThresholdTest, FollowsTheScreenDensityFromTheFirstFrame) {
    EXPECT_EQ(DragThresholdCorrector::ThresholdFor(GetParam().dpi), GetParam().pixels);
    if (GetParam().dpi <= 0.0f) return;  // the engine's screen always reports some density
    engine::Screen::SetDpi(GetParam().dpi);
    auto* go = engine::GameObject::Create("Corrector");
    // Kept inactive until eventSystem is set, so the corrector has its target when activation
    // starts it and the threshold is right after a single frame.
    go->SetActive(false);
    auto* corrector = go->AddComponent<DragThresholdCorrector>();
    corrector->eventSystem = events;
    go->SetActive(true);
    Frame();
    EXPECT_EQ(events->pixelDragThreshold(), GetParam().pixels);
}

// The rows fit dpi / 35 with the fraction cut off: 420 gives 12, 419.9 gives 11.997 and so 11, and
// 100 gives 2.86 and so 2. Test names can't hold a dot, so the density goes in times ten, as in
// Dpi4199.
INSTANTIATE_TEST_SUITE_P(Table, DragThresholdTest,
                         ::testing::Values(DensityCase{210.0f, 6}, DensityCase{420.0f, 12}, DensityCase{100.0f, 2},
                                           DensityCase{419.9f, 11}, DensityCase{0.0f, 0}),
                         [](const auto& info) { return "Dpi" + std::to_string(static_cast<int>(info.param.dpi * 10)); });

TEST_F(HoldTriggersTest, ADragStartsOnlyPastTheCorrectedThreshold) {
    engine::Screen::SetDpi(420.0f);  // 12 pixels
    auto* corrector = engine::GameObject::Create("Corrector")->AddComponent<DragThresholdCorrector>();
    corrector->eventSystem = events;
    auto* list = MakeBox("List", T(canvas), {400, 300}, {800, 600});
    // The recorder sits on the list while the finger lands on the item, which handles no drags, so
    // the events have to reach the parent.
    auto* drags = list->gameObject()->AddComponent<ui_test::DragRecorder>();
    MakeImage("Item", list, {400, 300}, {100, 100});

    script.Next().TouchBegan(0, {400, 300});
    script.After(2).TouchMoved(0, {411, 300});
    Frames(2);
    EXPECT_TRUE(drags->events.empty()) << "11 pixels at 420 dpi is still a press";
    // 412 - 400 is exactly the threshold of 12, and that is enough: the comparison includes the
    // limit.
    script.Next().TouchMoved(0, {412, 300});
    Frame();
    EXPECT_EQ(drags->events, (std::vector<std::string>{"beginDrag", "drag"}));
}

}  // namespace
}  // namespace controls_test
