// UIEventSystem with the buttons: one click pending at a time, through real taps.
#include "engine/runtime/World.h"
#include "game/ui/controls/PushableButton.h"
#include "game/ui/controls/SimpleButton.h"
#include "game/ui/controls/TweenedButton.h"
#include "tests/game/ui/controls/ControlsTestScene.h"

namespace controls_test {
namespace {

// The controls are 100 wide, so one spans x from 150 to 250 and the other from 550 to 650: a tap
// on one centre can't reach the other.
constexpr Vector2 kFirst{200, 300};
constexpr Vector2 kSecond{600, 300};

enum class Kind { Tweened, Pushable, Simple };

class ClickArbitrationTest : public ControlsTest {
protected:
    // Each button writes its own word into the shared heard list, so one vector shows both which
    // clicks fired and in what order.
    TweenedButton* MakeDelayed(float delay, Vector2 at = kFirst) {
        auto* button = MakeControl<TweenedButton>("Delayed", at);
        button->clickDelay = delay;
        button->Clicked.AddListener([this] { heard.push_back("first"); });
        return button;
    }
    BaseEventButton* MakeSecond(Kind kind) {
        BaseEventButton* button = nullptr;
        switch (kind) {
        case Kind::Tweened: button = MakeControl<TweenedButton>("Second", kSecond); break;
        case Kind::Pushable: button = MakeControl<PushableButton>("Second", kSecond); break;
        case Kind::Simple: button = MakeControl<SimpleButton>("Second", kSecond); break;
        }
        button->Clicked.AddListener([this] { heard.push_back("second"); });
        return button;
    }
    static IUIEventProvider* Pending() { return UIEventSystem::CurrentEventProvider(); }
};

TEST_F(ClickArbitrationTest, AnUndelayedClickFiresDuringTheTapAndLeavesNothingPending) {
    TweenedButton* button = MakeDelayed(0.0f);
    // This runs inside the click, where the button must still be the current provider; the check
    // after the tap sees it cleared. The listener added earlier by MakeDelayed proves that the
    // click took place at all.
    button->Clicked.AddListener([&] { EXPECT_EQ(Pending(), static_cast<IUIEventProvider*>(button)); });

    Tap(kFirst);

    EXPECT_EQ(heard, (std::vector<std::string>{"first"}));
    EXPECT_EQ(Pending(), nullptr);
    Tap(kFirst);
    EXPECT_EQ(heard.size(), 2u) << "nothing pending, so the next tap clicks at once";
}

// The pending button is a tweened one in each of these tests; the parameter picks the class of the
// second, so all three kinds are held to the same arbitration.
class SecondButtonTest : public ClickArbitrationTest, public ::testing::WithParamInterface<Kind> {};

TEST_P(SecondButtonTest, IsIgnoredWhileTheDelayedClickPendsAndWorksOnceItFired) {
    MakeDelayed(0.3f);
    MakeSecond(GetParam());

    // The delayed click starts at the release, in frame 2. The second tap is released 6 + 2 frames
    // later, at about 0.13 s, well inside the 0.3 s delay. Another 15 frames bring it to about
    // 0.38 s, so by then the first click has fired.
    Tap(kFirst);
    Seconds(0.1f);
    Tap(kSecond);
    EXPECT_TRUE(heard.empty()) << "the delayed click has not fired and the second is ignored";

    Seconds(0.25f);
    EXPECT_EQ(heard, (std::vector<std::string>{"first"}));
    EXPECT_EQ(Pending(), nullptr);
    Tap(kSecond);
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
}

TEST_P(SecondButtonTest, WorksAtOnceWhenThePendingButtonIsDeactivated) {
    TweenedButton* first = MakeDelayed(0.3f);
    MakeSecond(GetParam());

    Tap(kFirst);
    // No frame passes between the tap and this call, so neither the delay nor the age of the click
    // can have freed the slot: only the deactivation can. The full second run at the end would
    // expose a first click that was merely late.
    first->gameObject()->SetActive(false);
    Tap(kSecond);
    Seconds(1.0f);

    EXPECT_EQ(heard, (std::vector<std::string>{"second"})) << "the deactivated button's click never fires";
}

TEST_P(SecondButtonTest, WorksOnceThePendingClickIsASecondOld) {
    MakeDelayed(5.0f);
    MakeSecond(GetParam());

    // 54 frames and the 2 of the tap give 56 / 60 = 0.93 s, then 6 and 2 more give 64 / 60 = 1.07
    // s. The delay of 5 s is far off, so what frees the slot is the age of one second.
    Tap(kFirst);
    Seconds(0.9f);
    Tap(kSecond);
    EXPECT_TRUE(heard.empty()) << "0.93 s after the first click";
    Seconds(0.1f);
    Tap(kSecond);
    EXPECT_EQ(heard, (std::vector<std::string>{"second"})) << "1.07 s after it";
}

// The test framework builds test names from these words, so they must be unique and hold letters,
// digits or underscores only.
std::string KindName(const ::testing::TestParamInfo<Kind>& info) {
    switch (info.param) {
    case Kind::Tweened: return "Tweened";
    case Kind::Pushable: return "Pushable";
    case Kind::Simple: return "Simple";
    }
    return "Unknown";
}

INSTANTIATE_TEST_SUITE_P(Kinds, SecondButtonTest, ::testing::Values(Kind::Tweened, Kind::Pushable, Kind::Simple),
                         KindName);

TEST_F(ClickArbitrationTest, ASecondTapOfTheSameButtonWhileItsClickPendsIsIgnored) {
    MakeDelayed(0.3f);
    Tap(kFirst);
    Tap(kFirst);
    // A second click that had been queued instead of dropped would have time to show up as another
    // entry here.
    Seconds(1.0f);
    EXPECT_EQ(heard, (std::vector<std::string>{"first"}));
}

TEST_F(ClickArbitrationTest, ADestroyedPendingButtonReadsAsNoneAndBlocksNothing) {
    TweenedButton* first = MakeDelayed(0.3f);
    MakeSecond(Kind::Simple);
    Tap(kFirst);
    // Stops the test when nothing is pending, because destroying an idle button would prove
    // nothing.
    ASSERT_EQ(Pending(), static_cast<IUIEventProvider*>(first));

    engine::DestroyImmediate(first->gameObject());

    EXPECT_EQ(Pending(), nullptr);
    EXPECT_FALSE(UIEventSystem::CurrentEventIsActual());
    Tap(kSecond);
    Seconds(0.5f);
    EXPECT_EQ(heard, (std::vector<std::string>{"second"}));
}

// A close button whose listener destroys the window that holds it, at once.
class SelfDestroyingWindowTest : public ClickArbitrationTest, public ::testing::WithParamInterface<float> {};

TEST_P(SelfDestroyingWindowTest, IsSafeAndTheListenersAfterItStillHearTheClick) {
    // The window spans 0 to 800 by 0 to 600, so a position measured from its corner is also one on
    // the canvas, and the tap at kFirst hits the button inside it.
    auto* window = MakeBox("Window", T(canvas), {400, 300}, {800, 600});
    auto* close = MakeControl<TweenedButton>("Close", kFirst, window);
    close->clickDelay = GetParam();
    close->Clicked.AddListener([&] {
        heard.push_back("close");
        // The button goes with the window while its own Clicked is still being raised. The
        // listener added next must be called all the same.
        engine::DestroyImmediate(window->gameObject());
    });
    close->Clicked.AddListener([&] { heard.push_back("after"); });
    MakeSecond(Kind::Tweened);

    Tap(kFirst);
    Seconds(0.5f);

    EXPECT_EQ(heard, (std::vector<std::string>{"close", "after"}));
    EXPECT_EQ(Pending(), nullptr);
    Tap(kSecond);
    EXPECT_EQ(heard.back(), "second");
}

// Wired in data: destroys its own object, the window, when called.
class WindowCloser : public engine::Behaviour {
public:
    std::vector<std::string>* heard = nullptr;
    void CloseForGood() {
        // Recorded first: the next call destroys this component too, so its fields must not be
        // read after it.
        heard->push_back("close");
        engine::DestroyImmediate(gameObject());
    }
    static void Reflect(engine::TypeBuilder<WindowCloser>& t) {
        // AddPersistentCall finds the method by this name, so the two strings must stay equal.
        t.Base<engine::Behaviour>().Method("CloseForGood", &WindowCloser::CloseForGood);
    }
};

TEST_P(SelfDestroyingWindowTest, IsSafeWhenTheCallWiredInDataDestroysIt) {
    auto* window = MakeBox("Window", T(canvas), {400, 300}, {800, 600});
    auto* closer = window->gameObject()->AddComponent<WindowCloser>();
    closer->heard = &heard;
    auto* close = MakeControl<TweenedButton>("Close", kFirst, window);
    close->clickDelay = GetParam();
    close->Clicked.AddPersistentCall(closer, "CloseForGood");
    close->Clicked.AddPersistentCall(closer, "CloseForGood");  // its target gone, it only warns
    close->Clicked.AddListener([&] { heard.push_back("after"); });

    Tap(kFirst);
    Seconds(0.5f);

    EXPECT_EQ(heard, (std::vector<std::string>{"close", "after"}));
    EXPECT_EQ(Pending(), nullptr);
}

// A delay of 0 destroys the window within the tap itself, and 0.2 s about 12 frames later, so the
// immediate and the waiting path to the click are both covered.
INSTANTIATE_TEST_SUITE_P(Delays, SelfDestroyingWindowTest, ::testing::Values(0.0f, 0.2f),
                         [](const auto& info) { return info.param == 0.0f ? std::string("AtOnce") : std::string("Delayed"); });

TEST_F(ClickArbitrationTest, TheDelayRunsOnRealTimeAtMostAFrameCapAtATime) {
    MakeDelayed(0.1f);
    engine::Time::timeScale = 0.0f;  // paused: interface time still runs
    Tap(kFirst);                     // 1/60 s of the delay goes in the tap's own frame

    // If a frame of 0.5 s counted in full, this one alone would pass the delay of 0.1 s.
    Frame(0.5f);
    Frame(0.5f);
    EXPECT_TRUE(heard.empty()) << "two long frames count 0.05 s each";
    Frame(0.5f);
    EXPECT_EQ(heard, (std::vector<std::string>{"first"}));
}

}  // namespace
}  // namespace controls_test

REFLECT_TYPE(controls_test::WindowCloser);
