// TweenedButton: scale animations, the slid-off click and the interactable flag, through real taps.
#include "game/ui/controls/TweenedButton.h"

#include <memory>

#include "tests/game/ui/controls/ControlsTestScene.h"

namespace controls_test {
namespace {

constexpr Vector2 kAt{200, 300};
constexpr Vector2 kOff{600, 300};

// Records the order of its hook against Clicked.
class HookedButton : public TweenedButton {
public:
    std::vector<std::string>* heard = nullptr;

protected:
    // Leaves out the base version, so a test that uses this class sees the order of the calls and
    // not what TweenedButton does in its own hook.
    void OnClick() override { heard->push_back("OnClick"); }
};

class TweenedButtonTest : public ControlsTest {
protected:
    // A curve from `from` to `to` over `seconds`.
    AnimationCurveScriptableObject* Curve(float from, float to, float seconds) {
        // Each curve is a separate heap object, so the pointers handed out earlier stay valid when
        // the vector grows.
        curves.push_back(std::make_unique<AnimationCurveScriptableObject>());
        // The arguments are start time, start value, end time, end value, which is why seconds
        // stands between from and to.
        curves.back()->Value = engine::AnimationCurve::Linear(0.0f, from, seconds, to);
        return curves.back().get();
    }
    TweenedButton* MakeButton() {
        auto* button = MakeControl<TweenedButton>("Button", kAt);
        button->Clicked.AddListener([this] { heard.push_back("clicked"); });
        return button;
    }
    static float ScaleX(engine::Component* c) { return c->transform()->localScale().x; }

    // Owns the curves for the whole test, while the buttons hold plain pointers to them.
    std::vector<std::unique_ptr<AnimationCurveScriptableObject>> curves;
};

TEST_F(TweenedButtonTest, PressAndClickScaleTheTweenRootByTheirCurvesPerAxis) {
    TweenedButton* button = MakeButton();
    auto* root = MakeBox("Root", T(canvas), {400, 300}, {10, 10});
    button->overrideTweenRoot = root;
    // The curve value is multiplied per axis: at the end of the press curve x is 0.8 x 1 = 0.8 and
    // y is 0.8 x 2 = 1.6.
    button->axisMultiplier = {1.0f, 2.0f, 1.0f};
    button->downScaleAnimation = Curve(1.0f, 0.8f, 0.1f);
    button->clickScaleAnimation = Curve(0.8f, 1.2f, 0.2f);

    script.Next().TouchBegan(0, kAt);
    // 10 frames are 0.17 s, past the 0.1 s of the press curve; the 20 after the release are 0.33
    // s, past the 0.2 s of the click curve. Both scales are therefore read at rest.
    Frames(10);
    EXPECT_NEAR(root->localScale().x, 0.8f, 1e-4f) << "the press curve ends at its last key";
    EXPECT_NEAR(root->localScale().y, 1.6f, 1e-4f);
    EXPECT_FLOAT_EQ(ScaleX(button), 1.0f) << "the button itself is not the one scaled";

    script.Next().TouchEnded(0, kAt);
    Frames(20);
    EXPECT_NEAR(root->localScale().x, 1.2f, 1e-4f);
    EXPECT_EQ(heard, (std::vector<std::string>{"clicked"}));
}

TEST_F(TweenedButtonTest, ADelayedClickFiresAtTheEndOfTheClickAnimationWhenThatComesFirst) {
    TweenedButton* button = MakeButton();
    button->clickDelay = 1.0f;
    button->clickScaleAnimation = Curve(1.0f, 1.1f, 0.1f);

    // 3 frames after the release the animation is at 0.05 s of its 0.1 s; 6 more bring it to 0.15
    // s. The delay of 1 s is still far off, so the end of the animation must have fired the click.
    // The last wait passes the delay too, to catch a second one.
    Tap(kAt);
    Seconds(0.05f);
    EXPECT_TRUE(heard.empty());
    Seconds(0.1f);
    EXPECT_EQ(heard, (std::vector<std::string>{"clicked"}));
    EXPECT_EQ(UIEventSystem::CurrentEventProvider(), nullptr);
    Seconds(1.0f);
    EXPECT_EQ(heard.size(), 1u) << "the delay routine stopped with the click";
}

TEST_F(TweenedButtonTest, RaisesClickedBeforeItsHook) {
    auto* button = MakeControl<HookedButton>("Hooked", kAt);
    button->heard = &heard;
    button->Clicked.AddListener([this] { heard.push_back("Clicked"); });
    Tap(kAt);
    // The hook comes last here, unlike in SimpleButton and PushableButton.
    EXPECT_EQ(heard, (std::vector<std::string>{"Clicked", "OnClick"}));
}

struct SlideCase {
    int heldFrames;  // frames from the press to the release, at 60 a second
    bool clicks;
};

class SlideOffTest : public TweenedButtonTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(SlideOffTest, AQuickPressThatSlidOffStillClicks) {
    MakeButton();
    script.Next().TouchBegan(0, kAt);
    script.After(2).TouchMoved(0, kOff);
    // The press falls in frame 1 and the slide in frame 2, so a case that holds for 2 frames
    // releases in frame 3. With fewer than 2 the release would not come after the slide. The run
    // ends one frame past the release.
    script.After(1 + GetParam().heldFrames).TouchEnded(0, kOff);
    Frames(GetParam().heldFrames + 2);
    EXPECT_EQ(heard.size(), GetParam().clicks ? 1u : 0u);
}

// 2 frames are 0.03 s and still click, 4 are 0.07 s and no longer do, so the limit for a quick
// press lies between them.
INSTANTIATE_TEST_SUITE_P(Table, SlideOffTest, ::testing::Values(SlideCase{2, true}, SlideCase{4, false},
                                                               SlideCase{30, false}),
                         [](const auto& info) { return "Held" + std::to_string(info.param.heldFrames) + "Frames"; });

TEST_F(TweenedButtonTest, ANonInteractableButtonNeitherAnimatesNorClicks) {
    TweenedButton* button = MakeButton();
    // Both curves lead away from 1, so either animation would show in the scale if it played.
    button->downScaleAnimation = Curve(1.0f, 0.5f, 0.1f);
    button->clickScaleAnimation = Curve(1.0f, 0.5f, 0.1f);
    button->SetInteractable(false);

    Tap(kAt);
    Seconds(0.2f);

    EXPECT_TRUE(heard.empty());
    EXPECT_FLOAT_EQ(ScaleX(button), 1.0f);
    EXPECT_EQ(UIEventSystem::CurrentEventProvider(), nullptr);
}

TEST_F(TweenedButtonTest, AnIgnoredClickStillPlaysItsAnimation) {
    TweenedButton* blocker = MakeControl<TweenedButton>("Blocker", kOff);
    blocker->clickDelay = 0.5f;
    TweenedButton* button = MakeButton();
    button->clickScaleAnimation = Curve(1.0f, 0.5f, 0.1f);

    // The blocker's click is pending for 0.5 s, so the tap that follows at once is refused. Only 5
    // frames, 0.08 s, pass after the blocker's release, and the button's own animation is still
    // under way when its scale is read.
    Tap(kOff);
    Tap(kAt);
    Frames(3);

    EXPECT_TRUE(heard.empty());
    EXPECT_LT(ScaleX(button), 1.0f);
}

TEST_F(TweenedButtonTest, DisablingPutsTheButtonsOwnScaleBack) {
    TweenedButton* button = MakeButton();
    // Stands for a scale that an animation cut short would leave behind.
    button->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
    button->SetEnabled(false);
    EXPECT_FLOAT_EQ(ScaleX(button), 1.0f);
}

TEST_F(TweenedButtonTest, AClickFromCodeOnAnInactiveButtonFiresAtOnce) {
    TweenedButton* button = MakeButton();
    button->clickDelay = 0.3f;
    button->gameObject()->SetActive(false);
    // No frame is run after this call, so the listener must have been called before it returns, in
    // spite of the delay of 0.3 s.
    button->Click();
    EXPECT_EQ(heard, (std::vector<std::string>{"clicked"})) << "no routine can run there to wait";
}

}  // namespace
}  // namespace controls_test
